#pragma once
// The window's lines of information: whether NVENC was found, the credits
// and the web link.
#include "ui/controls.h"

namespace tavi::ui {

// The web page the link shows and opens.
inline constexpr wchar_t kWebLink[] = L"https://example.org/tavimorunder";

class StatusPanel {
 public:
  StatusPanel() = default;
  StatusPanel(const StatusPanel&) = delete;
  StatusPanel& operator=(const StatusPanel&) = delete;

  void Create(const ControlSite& site);
  // One of the two NVENC lines, as the H.264 test encode came out.
  void ShowNvencStatus(bool h264Works);
  // Whether the mouse over `window` is over the link, which shows the hand.
  bool IsLink(HWND window) const { return window && window == webLink_.hwnd(); }

  Label& nvenc_found() { return nvencFound_; }
  Label& nvenc_missing() { return nvencMissing_; }
  Label& web_link() { return webLink_; }

 private:
  void OnLinkClicked();

  Label nvencMissing_;
  Label codeCredit_;
  Label webLink_;
  Label nvencFound_;
  Label artCredit_;
  Label musicCredit_;
};

}  // namespace tavi::ui

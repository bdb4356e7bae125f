#pragma once
// The window's lines of information: whether NVENC was found, the credits
// and the web link.
#include <string>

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
  // One of the two NVENC lines, as the H.264 test encode came out; neither
  // while the test encodes run.
  void ShowNvencStatus(bool h264Works);
  void HideNvencStatus();
  // What hovering either NVENC line shows.
  void SetNvencDetails(const std::wstring& details);
  std::wstring nvenc_details() const { return tooltip_.text(nvencFound_.hwnd()); }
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
  Tooltip tooltip_;
};

}  // namespace tavi::ui

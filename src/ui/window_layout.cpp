// The window's fonts and layout at the dpi of its monitor. Everything is
// designed at 96 dpi and scaled; a caption that its scaled control cannot hold
// in the scaled font (letters are not drawn in proportion from one size to
// the next) makes the control grow, what stands in its way move aside and the
// window grow, rather than clip. The layout starts from the design at every
// dpi, so a window moved back and forth between monitors comes out the same.
#include <unordered_map>
#include <vector>

#include "ui/dpi.h"
#include "ui/layout_fit.h"
#include "ui/main_window.h"

namespace tavi::ui {

namespace {

// The least distance that controls pushed aside keep from one another, at 96 dpi.
constexpr int kControlGap = 6;

}  // namespace

void MainWindow::MakeFonts(int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -ScaleToDpi(11, dpi);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  wcscpy_s(lf.lfFaceName, L"Tahoma");
  font_.reset(CreateFontIndirectW(&lf));
  lf.lfUnderline = TRUE;
  linkFont_.reset(CreateFontIndirectW(&lf));
  typeface_ = {dpi, font_.get(), linkFont_.get()};
}

void MainWindow::ApplyDpi(int dpi, const RECT* suggested) {
  if (dpi != typeface_.dpi) MakeFonts(dpi);
  controls_.ForEach([this](Control& control) { control.ApplyTypeface(typeface_); });
  LayOut(suggested);
}

void MainWindow::LayOut(const RECT* suggested) {
  // A control inside another (a check box in its group) is placed in its host.
  std::vector<Control*> controls;
  std::unordered_map<HWND, int> indexOf;
  controls_.ForEach([&](Control& control) {
    indexOf[control.hwnd()] = static_cast<int>(controls.size());
    controls.push_back(&control);
  });
  std::vector<FitItem> items;
  for (const Control* control : controls) {
    const auto host = indexOf.find(GetParent(control->hwnd()));
    items.push_back({control->DesignedBox(), control->NeededSize(), host == indexOf.end() ? -1 : host->second});
  }
  const int dpi = typeface_.dpi;
  const FitResult fit = FitLayout(items, {ScaleToDpi(kDesignClientWidth, dpi), ScaleToDpi(kDesignClientHeight, dpi)},
                                  ScaleToDpi(kControlGap, dpi));
  SizeClientArea(fit.client, suggested);
  for (size_t i = 0; i < controls.size(); ++i) controls[i]->Place(fit.boxes[i]);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::SizeClientArea(LayoutSize client, const RECT* suggested) {
  const UINT dpi = static_cast<UINT>(typeface_.dpi);
  RECT frame{0, 0, client.width, client.height};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE);
  const int left = suggested ? suggested->left : 0;
  const int top = suggested ? suggested->top : 0;
  SetWindowPos(hwnd_, nullptr, left, top, width, height, flags);
  // The frame's real size can differ from the computed one (the caption bar
  // need not follow the dpi): correct by what the client area came out as.
  RECT real{};
  GetClientRect(hwnd_, &real);
  if (real.right != client.width || real.bottom != client.height) {
    width += client.width - real.right;
    height += client.height - real.bottom;
    SetWindowPos(hwnd_, nullptr, left, top, width, height, flags);
  }
}

}  // namespace tavi::ui

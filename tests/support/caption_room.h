#pragma once
// Whether a window's captions show whole, measured on the letters as they are
// drawn, and whether its controls keep inside it and apart. Works on the
// windows of another process too: the font to draw in is the caller's.
#include <windows.h>

#include <functional>
#include <string>

namespace tavi::test {

// How far right of its starting point a caption's letters reach when drawn in
// `font`. Measured on the drawn letters, not with the font's advance widths:
// Wine's Tahoma draws 8 pt at 96 dpi from bitmaps about a tenth narrower than
// the advances it reports (and as wide as Windows' Tahoma draws them), so the
// advances would fault captions that show whole; at 120 dpi and more it draws
// outlines, some of whose letters reach past their advances.
struct DrawnCaption {
  int width = 0;      // to the rightmost inked column
  int height = 0;     // the font's line height
  int zeroWidth = 0;  // advance of the digit 0, which spaces a box from its caption
};
// With `accessKey`, the caption's '&' marks its access key, drawn underlined
// as it shows while Alt is held, and is itself not drawn.
DrawnCaption DrawCaption(HFONT font, const std::wstring& text, bool accessKey = false);

// What a caption needs of its control, and what it gets, by the way each kind
// of control draws it.
struct CaptionRoom {
  std::string kind;
  int neededWidth = 0;
  int width = 0;
  int neededHeight = 0;
  int height = 0;
  bool fits() const { return neededWidth <= width && neededHeight <= height; }
};
CaptionRoom RoomFor(HWND control, HFONT font, int dpi);

using FontOf = std::function<HFONT(HWND control)>;

// Every captioned control under `window` (labels, buttons, check boxes,
// radio items, group captions, choice lists), whether shown or not: one line for each whose
// caption does not fit, empty when all fit. `measured` counts the controls.
std::string ClippedCaptions(HWND window, int dpi, const FontOf& fontOf, int* measured = nullptr);

// Every shown control on `parent` lies inside its client area and no two of
// them overlap; the same inside each control that holds others. One line per
// problem, empty when there is none.
std::string PlacementProblems(HWND parent);

}  // namespace tavi::test

#pragma once
// How a caption comes out in a font, measured on the letters as they are
// drawn: Wine's Tahoma draws 8 pt at 96 dpi from bitmaps narrower than its
// advance widths, and at larger sizes outlines some of whose letters reach
// past them. A control sized by the advances alone clips those.
#include <windows.h>

#include <string>

namespace tavi::ui {

struct DrawnCaption {
  int inkWidth = 0;      // from the drawing point to the rightmost column the letters cover
  int advanceWidth = 0;  // what the font's advances add up to
  int lineHeight = 0;
  int zeroWidth = 0;  // advance of the digit 0: a check box's caption keeps half of it from the box
};

DrawnCaption DrawCaption(HFONT font, const std::wstring& text);

}  // namespace tavi::ui

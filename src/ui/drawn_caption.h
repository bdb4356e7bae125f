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

// Whether a caption's '&' marks an access key, as in a button's caption, or
// is a letter of its own, as in a plain label's or a list's item.
enum class CaptionKey : bool { kNone = false, kMarked = true };

// A marked caption is measured without its '&' and drawn with its key
// underlined, as it shows while Alt is held.
DrawnCaption DrawCaption(HFONT font, const std::wstring& text, CaptionKey key = CaptionKey::kNone);

}  // namespace tavi::ui

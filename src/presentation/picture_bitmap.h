#pragma once
// Pictures as the GDI bitmaps the window's picture boxes show, and back.
#include <windows.h>

#include "presentation/picture.h"
#include "base/gdi_handles.h"

namespace tavi {

// A 32-bit top-down DIB section holding the picture's pixels; an empty
// picture gives no bitmap. Throws AppError when GDI cannot make one.
UniqueBitmap MakeBitmap(const Picture& picture);

// The pixels of any bitmap, read as a 32-bit top-down picture; an empty
// picture when the handle names no bitmap.
Picture ReadBitmap(HBITMAP bitmap);

}  // namespace tavi

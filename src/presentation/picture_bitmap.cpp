/*
 * Carries pixels between Picture and GDI bitmaps, with one header description for both directions
 * so that the words need no reordering. MakeBitmap copies into the memory of a new DIB section;
 * ReadBitmap takes the size from the handle and has GDI convert the pixels. Failing to make a
 * bitmap throws, while failing to read one gives an empty picture.
 */
#include "presentation/picture_bitmap.h"

#include <algorithm>
#include <string>

#include "base/app_error.h"

namespace tavi {

namespace {

// A negative height asks GDI for rows from the top, the Picture layout.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

UniqueBitmap MakeBitmap(const Picture& picture) {
  if (picture.empty()) return nullptr;
  const BITMAPINFO info = TopDown32(picture.width, picture.height);
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits)
    throw AppError(L"A picture of " + std::to_wstring(picture.width) + L" x " + std::to_wstring(picture.height) +
                   L" pixels could not be made.");
  // Rows of 32-bit pixels need no padding to a DWORD boundary, so a single copy covers them all.
  std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<Pixel*>(bits));
  return bitmap;
}

Picture ReadBitmap(HBITMAP bitmap) {
  BITMAP header{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(header), &header)) return {};
  Picture picture(header.bmWidth, header.bmHeight);
  if (picture.empty()) return picture;
  BITMAPINFO info = TopDown32(picture.width, picture.height);
  const ScreenDc screen(nullptr);
  const int rows = GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(picture.height), picture.pixels.data(), &info,
                             DIB_RGB_COLORS);
  // A partial read counts as a failure.
  return rows == picture.height ? picture : Picture();
}

}  // namespace tavi

/*
 * Copies an icon's colour bitmap into 32-bit pixels and judges the picture by its centre and four
 * corners; a copy that fails leaves the pixels empty, which counts as no match.
 */
#include "icon_pixels.h"

namespace tavi::test {

IconPixels PixelsOf(HICON icon) {
  IconPixels pixels;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return pixels;
  BITMAP colour{};
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(colour), &colour)) {
    BITMAPINFO request{};
    // The negative height asks for the top row first, the order at() expects.
    request.bmiHeader = {sizeof(BITMAPINFOHEADER), colour.bmWidth, -colour.bmHeight, 1, 32, BI_RGB};
    std::vector<std::uint32_t> bits(static_cast<size_t>(colour.bmWidth) * colour.bmHeight);
    HDC dc = GetDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, colour.bmHeight, bits.data(), &request, DIB_RGB_COLORS)) {
      pixels.width = colour.bmWidth;
      pixels.height = colour.bmHeight;
      pixels.argb = std::move(bits);
    }
    ReleaseDC(nullptr, dc);
  }
  // GetIconInfo creates both bitmaps for the caller, so they are deleted even when reading failed.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return pixels;
}

bool IconPixels::ShowsTheDragon() const {
  if (argb.empty()) return false;
  const std::uint32_t centre = at(width / 2, height / 2);
  const int red = (centre >> 16) & 0xFF, green = (centre >> 8) & 0xFF, blue = centre & 0xFF;
  // With 30 as the margin, red 60, green 150, blue 70 passes; red 130 would not.
  const bool greenHead = alpha(width / 2, height / 2) == 255 && green > red + 30 && green > blue + 30;
  const bool roundedCorners = alpha(0, 0) == 0 && alpha(width - 1, 0) == 0 && alpha(0, height - 1) == 0 &&
                              alpha(width - 1, height - 1) == 0;
  return greenHead && roundedCorners;
}

}  // namespace tavi::test

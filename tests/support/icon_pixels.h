#pragma once
// What an icon shows: its size and its colour and alpha pixels.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace tavi::test {

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // rows from the top; empty for a missing icon
  std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
  // The drawing of the application icon: the dragon's green head, on a tile
  // with rounded, transparent corners.
  bool ShowsTheDragon() const;
};

IconPixels PixelsOf(HICON icon);

}  // namespace tavi::test

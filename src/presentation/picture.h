#pragma once
// A picture in memory, laid out as a 32-bit top-down device-independent
// bitmap: rows from the top, each pixel one 0xAARRGGBB word (on little-endian
// machines the bytes blue, green, red, alpha), alpha not premultiplied.
// Both the PNG loader and the bitmaps the window shows use this layout, so
// pictures pass between them without conversion.
#include <cstdint>
#include <vector>

namespace tavi {

using Pixel = std::uint32_t;

constexpr Pixel MakePixel(unsigned alpha, unsigned red, unsigned green, unsigned blue) {
  return (Pixel{alpha & 0xFF} << 24) | (Pixel{red & 0xFF} << 16) | (Pixel{green & 0xFF} << 8) | Pixel{blue & 0xFF};
}
constexpr Pixel OpaquePixel(unsigned red, unsigned green, unsigned blue) { return MakePixel(255, red, green, blue); }
constexpr unsigned AlphaOf(Pixel p) { return p >> 24; }
constexpr unsigned RedOf(Pixel p) { return (p >> 16) & 0xFF; }
constexpr unsigned GreenOf(Pixel p) { return (p >> 8) & 0xFF; }
constexpr unsigned BlueOf(Pixel p) { return p & 0xFF; }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height, row after row from the top

  Picture() = default;
  // A picture of the given size, every pixel `fill`.
  Picture(int w, int h, Pixel fill = 0);

  bool empty() const { return width <= 0 || height <= 0; }
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture laid over an opaque background: where it is transparent the
// background shows. Every pixel of the result is opaque.
Picture ComposeOver(const Picture& picture, Pixel background);

// The picture scaled to `width` x `height` with a bilinear filter. Edge pixels
// are kept as they are (the corners of the result are the corners of the
// source), and colour is weighted by alpha so that transparent neighbours do
// not darken the edges of what they surround. A size of zero gives an empty
// picture; an empty source gives a transparent one.
Picture Stretch(const Picture& picture, int width, int height);

// The top left `width` x `height` of the picture; where that reaches beyond
// the picture, the pixels are transparent black.
Picture CropTopLeft(const Picture& picture, int width, int height);

}  // namespace tavi

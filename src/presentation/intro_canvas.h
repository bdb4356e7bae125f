#pragma once
// Drawing on the intro's display bitmap, through the caller's row table only,
// since the bitmap may be memory the window system owns. Everything clips to
// the bitmap, so a dot or a line that reaches past an edge is cut there.
#include <cstdint>
#include <span>

#include "presentation/intro_colour.h"

namespace tavi {

class IntroCanvas {
 public:
  // `rows`: one pointer per row, top row first, each to at least `width` pixels.
  IntroCanvas(std::span<std::uint32_t* const> rows, int width);

  void Fill(IntroColour colour);

  // A 1-pixel line from (x0, y0) towards (x1, y1), the end point itself left
  // out, so a line from a point to itself draws nothing. The pixels are those
  // of Bresenham's walk along the longer axis: one pixel per step, the shorter
  // axis advancing once the error passes half a pixel (an exact half waits one
  // step).
  void Line(int x0, int y0, int x1, int y1, IntroColour colour);

  // The dot that a disc in the box (x − 1, y − 1) to (x + 2, y + 2), end
  // exclusive, gives: the full 3 × 3 square around (x, y). Every pixel centre
  // of the square lies within the disc's radius of 1.5, corners included
  // (√2 < 1.5), so no corner is left out.
  void Dot(int x, int y, IntroColour colour);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  std::span<std::uint32_t* const> rows_;
  int width_;
  int height_;
};

}  // namespace tavi

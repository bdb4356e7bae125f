#include "presentation/intro_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace tavi {

namespace {

// Visits the pixels of the line from (x0, y0) to (x1, y1) without its end point.
template <typename Visit>
void WalkLine(int x0, int y0, int x1, int y1, Visit visit) {
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int stepX = x1 >= x0 ? 1 : -1;
  const int stepY = y1 >= y0 ? 1 : -1;
  if (dx >= dy) {
    int error = 2 * dy - dx;
    for (int i = 0, x = x0, y = y0; i < dx; ++i, x += stepX) {
      visit(x, y);
      if (error > 0) {
        y += stepY;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
  } else {
    int error = 2 * dx - dy;
    for (int i = 0, x = x0, y = y0; i < dy; ++i, y += stepY) {
      visit(x, y);
      if (error > 0) {
        x += stepX;
        error -= 2 * dy;
      }
      error += 2 * dx;
    }
  }
}

}  // namespace

IntroCanvas::IntroCanvas(std::span<std::uint32_t* const> rows, int width)
    : rows_(rows), width_(width), height_(static_cast<int>(rows.size())) {}

void IntroCanvas::Fill(IntroColour colour) {
  const std::uint32_t pixel = colour.ToPixel();
  for (std::uint32_t* row : rows_) std::fill_n(row, width_, pixel);
}

void IntroCanvas::Line(int x0, int y0, int x1, int y1, IntroColour colour) {
  const std::uint32_t pixel = colour.ToPixel();
  // A line lies within the box of its two ends, so with both ends inside the
  // bitmap (the usual case: the particles stay within it) no pixel needs a check.
  if (Contains(x0, y0) && Contains(x1, y1)) {
    WalkLine(x0, y0, x1, y1, [&](int x, int y) { rows_[y][x] = pixel; });
  } else {
    WalkLine(x0, y0, x1, y1, [&](int x, int y) {
      if (Contains(x, y)) rows_[y][x] = pixel;
    });
  }
}

void IntroCanvas::Dot(int x, int y, IntroColour colour) {
  const std::uint32_t pixel = colour.ToPixel();
  const int left = std::max(x - 1, 0);
  const int right = std::min(x + 1, width_ - 1);
  const int top = std::max(y - 1, 0);
  const int bottom = std::min(y + 1, height_ - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) rows_[row][column] = pixel;
  }
}

}  // namespace tavi

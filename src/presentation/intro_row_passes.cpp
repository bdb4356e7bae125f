#include "presentation/intro_row_passes.h"

#include <algorithm>
#include <array>

namespace tavi {

namespace {

// The faded value of every possible byte, already shifted into its place in
// the pixel, so the pass itself is three look-ups per pixel.
using ByteTable = std::array<std::uint32_t, 256>;

ByteTable FadeTable(int background, int step, int shift) {
  ByteTable table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = static_cast<std::uint32_t>(background + (c - background) * step / 64) << shift;
  }
  return table;
}

}  // namespace

void FillBelowRow(const IntroRows& rows, int row) {
  const std::uint32_t* from = rows.source[row];
  for (std::size_t below = static_cast<std::size_t>(row) + 1; below < rows.display.size(); ++below) {
    std::copy_n(from, rows.width, rows.display[below]);
  }
}

void FadeFromBackground(const IntroRows& rows, IntroColour background, int step) {
  const ByteTable red = FadeTable(background.red, step, 16);
  const ByteTable green = FadeTable(background.green, step, 8);
  const ByteTable blue = FadeTable(background.blue, step, 0);
  for (std::size_t y = 0; y < rows.display.size(); ++y) {
    const std::uint32_t* from = rows.source[y];
    std::uint32_t* to = rows.display[y];
    for (int x = 0; x < rows.width; ++x) {
      const std::uint32_t pixel = from[x];
      to[x] = (pixel & 0xFF000000u) | red[(pixel >> 16) & 0xFF] | green[(pixel >> 8) & 0xFF] | blue[pixel & 0xFF];
    }
  }
}

}  // namespace tavi

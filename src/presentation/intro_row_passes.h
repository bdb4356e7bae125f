#pragma once
// The intro's whole-picture passes, worked straight on pixel memory through
// the row tables with integer arithmetic only.
#include <cstdint>
#include <span>

#include "presentation/intro_colour.h"

namespace tavi {

struct IntroRows {
  std::span<const std::uint32_t* const> source;
  std::span<std::uint32_t* const> display;  // as many rows as `source`
  int width;
};

// Writes source row `row` into every display row below it; rows 0 to `row`
// are left alone. The melt and its reverse are this pass row after row.
void FillBelowRow(const IntroRows& rows, int row);

// Shows the source `step` 64ths of the way from `background` (0 to 63): each
// colour byte c becomes b + ((c − b) × step) / 64, truncated, with b the
// background's byte; the top byte comes from the source.
void FadeFromBackground(const IntroRows& rows, IntroColour background, int step);

}  // namespace tavi

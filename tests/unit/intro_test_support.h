#pragma once
// Shared by the intro tests: a scripted random source and a picture with a
// display bitmap whose rows are framed by guard pixels.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "presentation/random_source.h"

namespace tavi::testing {

// Hands out the given numbers in order, starting over after the last.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double NextUnit() override { return values_[draws_++ % values_.size()]; }
  std::size_t draws() const { return draws_; }

 private:
  std::vector<double> values_;
  std::size_t draws_ = 0;
};

// A picture whose pixels all differ, with a top byte that is not 0, and a
// display holding the same picture. Each display row has guard pixels before
// and after it, so a write outside the bitmap shows.
class IntroPicture {
 public:
  static constexpr std::uint32_t kGuard = 0xDEADBEEF;
  static constexpr int kGuardWidth = 2;

  IntroPicture(int width, int height) : width_(width), height_(height), stride_(width + 2 * kGuardWidth) {
    source_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t red = (x + 60) & 0xFF;
        const std::uint32_t green = (y + 90) & 0xFF;
        const std::uint32_t blue = (x * 7 + y * 13 + 200) & 0xFF;
        source_[static_cast<std::size_t>(y) * width + x] = 0x5A000000u | red << 16 | green << 8 | blue;
      }
    }
    display_.assign(static_cast<std::size_t>(stride_) * height, kGuard);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) Display(x, y) = Source(x, y);
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* source() const { return source_.data(); }
  std::uint32_t Source(int x, int y) const { return source_[static_cast<std::size_t>(y) * width_ + x]; }
  std::uint32_t& Display(int x, int y) { return display_[static_cast<std::size_t>(y) * stride_ + kGuardWidth + x]; }

  std::vector<std::uint32_t*> DisplayRows() {
    std::vector<std::uint32_t*> rows;
    for (int y = 0; y < height_; ++y) rows.push_back(&Display(0, y));
    return rows;
  }

  std::vector<std::uint32_t> SourceRow(int y) const {
    return {source_.begin() + static_cast<std::ptrdiff_t>(y) * width_,
            source_.begin() + static_cast<std::ptrdiff_t>(y + 1) * width_};
  }
  std::vector<std::uint32_t> DisplayRow(int y) {
    const std::uint32_t* row = &Display(0, y);
    return {row, row + width_};
  }
  // The visible part of the display, row after row.
  std::vector<std::uint32_t> DisplayPixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height_; ++y) {
      const std::vector<std::uint32_t> row = DisplayRow(y);
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
  }

  bool GuardsIntact() const {
    for (int y = 0; y < height_; ++y) {
      for (int g = 0; g < kGuardWidth; ++g) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * stride_;
        if (display_[rowStart + g] != kGuard || display_[rowStart + kGuardWidth + width_ + g] != kGuard) return false;
      }
    }
    return true;
  }

 private:
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint32_t> source_;
  std::vector<std::uint32_t> display_;
};

}  // namespace tavi::testing

/*
 * Pixel arithmetic on pictures in memory: flattening onto a colour, bilinear scaling and cropping.
 * Each operation leaves its source untouched and returns a new Picture. Scaling and cropping start
 * from a transparent black result and write only the pixels the source has something for. Scaling
 * works out the sampling of the columns once, then mixes four source pixels for each result pixel.
 */
#include "presentation/picture.h"

#include <algorithm>
#include <cmath>

namespace tavi {

namespace {

// Adding 127 rounds to the nearest value instead of down: 1 over 0 at alpha 128 gives (128 + 127)
// / 255 = 1, not 0.
unsigned Blend(unsigned over, unsigned under, unsigned alpha) {
  return (over * alpha + under * (255 - alpha) + 127) / 255;
}

// Where destination index `i` of `to` samples the source of `from` entries:
// pixel centres line up, so the first and last entries map onto the source's
// first and last ones.
struct Sample {
  int low;
  int high;
  double weightHigh;
};

// From 2 entries to 4, index 1 lands at 1.5 * 2 / 4 - 0.5 = 0.25: entries 0 and 1, with weight
// 0.25 on the second. Index 0 lands at -0.25 and is clamped to 0. `from` must be at least 1, or
// the clamp's bounds would cross.
Sample SampleAt(int i, int from, int to) {
  double position = (i + 0.5) * from / to - 0.5;
  position = std::clamp(position, 0.0, static_cast<double>(from - 1));
  const int low = static_cast<int>(position);
  return {low, std::min(low + 1, from - 1), position - low};
}

}  // namespace

// The pixel count uses the clamped members, which are declared, and so initialised, before
// `pixels`.
Picture::Picture(int w, int h, Pixel fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<std::size_t>(width) * height, fill) {}

Picture ComposeOver(const Picture& picture, Pixel background) {
  Picture result = picture;
  for (Pixel& p : result.pixels) {
    const unsigned alpha = AlphaOf(p);
    p = OpaquePixel(Blend(RedOf(p), RedOf(background), alpha), Blend(GreenOf(p), GreenOf(background), alpha),
                    Blend(BlueOf(p), BlueOf(background), alpha));
  }
  return result;
}

Picture Stretch(const Picture& picture, int width, int height) {
  Picture result(width, height);
  if (result.empty() || picture.empty()) return result;
  std::vector<Sample> columns;
  columns.reserve(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columns.push_back(SampleAt(x, picture.width, width));
  for (int y = 0; y < height; ++y) {
    const Sample row = SampleAt(y, picture.height, height);
    for (int x = 0; x < width; ++x) {
      const Sample& column = columns[static_cast<std::size_t>(x)];
      const struct {
        Pixel pixel;
        double weight;
      } taps[] = {
          {picture.at(column.low, row.low), (1 - column.weightHigh) * (1 - row.weightHigh)},
          {picture.at(column.high, row.low), column.weightHigh * (1 - row.weightHigh)},
          {picture.at(column.low, row.high), (1 - column.weightHigh) * row.weightHigh},
          {picture.at(column.high, row.high), column.weightHigh * row.weightHigh},
      };
      // The sums hold colour times alpha, and dividing by the summed alpha undoes that: opaque red
      // and transparent black at half each give alpha 127.5 and red still 255.
      double alpha = 0, red = 0, green = 0, blue = 0;
      for (const auto& tap : taps) {
        const double a = tap.weight * AlphaOf(tap.pixel);
        alpha += a;
        red += a * RedOf(tap.pixel);
        green += a * GreenOf(tap.pixel);
        blue += a * BlueOf(tap.pixel);
      }
      if (alpha <= 0) continue;  // stays transparent black
      const auto rounded = [](double value) { return static_cast<unsigned>(std::lround(value)); };
      result.at(x, y) = MakePixel(rounded(alpha), rounded(red / alpha), rounded(green / alpha), rounded(blue / alpha));
    }
  }
  return result;
}

Picture CropTopLeft(const Picture& picture, int width, int height) {
  Picture result(width, height);
  if (result.empty() || picture.empty()) return result;
  const int copyWidth = std::min(result.width, picture.width);
  const int copyHeight = std::min(result.height, picture.height);
  // Row by row, because the two widths may differ.
  for (int y = 0; y < copyHeight; ++y)
    std::copy_n(&picture.pixels[static_cast<std::size_t>(y) * picture.width], copyWidth,
                &result.pixels[static_cast<std::size_t>(y) * result.width]);
  return result;
}

}  // namespace tavi

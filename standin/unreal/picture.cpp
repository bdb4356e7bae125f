/*
 * Computes each frame from its number alone, so the same number and recording flag give the same
 * pixels. RenderPicture sizes the buffer and paints in layers, later ones covering earlier: bars
 * over the whole picture, then the block, the counter on its black box and the recording dot.
 * Everything above the bars goes through FillRect, which clips to the picture but relies on the
 * buffer being sized already.
 */
#include "picture.h"

#include <array>
#include <string>

namespace unreal_standin {
namespace {

constexpr std::uint32_t Bgra(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

constexpr std::array<std::uint32_t, 8> kBars = {
    Bgra(235, 235, 235), Bgra(235, 235, 16), Bgra(16, 235, 235), Bgra(16, 235, 16),
    Bgra(235, 16, 235),  Bgra(235, 16, 16),  Bgra(16, 16, 235),  Bgra(16, 16, 16)};

// Digits 0-9 in a 3x5 cell, one row per entry, the top bit of three leftmost.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

void FillRect(Picture& picture, int left, int top, int width, int height, std::uint32_t colour) {
  for (int y = top; y < top + height && y < kPictureHeight; ++y)
    for (int x = left; x < left + width && x < kPictureWidth; ++x)
      if (x >= 0 && y >= 0) picture[y * kPictureWidth + x] = colour;
}

// A digit advances four cells, three drawn and one blank, and the black box leaves a one-cell
// margin on every side. The number must not be negative: kDigits has no entry for a minus sign.
void DrawNumber(Picture& picture, long long number, int left, int top, int scale) {
  const std::string text = std::to_string(number);
  const int advance = 4 * scale;
  FillRect(picture, left - scale, top - scale, int(text.size()) * advance + scale, 7 * scale, Bgra(0, 0, 0));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kDigits[text[i] - '0'];
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        if (glyph[row] & (4 >> column))
          FillRect(picture, left + int(i) * advance + column * scale, top + row * scale, scale, scale,
                   Bgra(255, 255, 255));
  }
}

}  // namespace

void RenderPicture(long long frame, bool recording, Picture& picture) {
  picture.resize(std::size_t(kPictureWidth) * kPictureHeight);
  constexpr int barWidth = kPictureWidth / int(kBars.size());
  const int shift = int((frame * 2) % kPictureWidth);
  for (int x = 0; x < kPictureWidth; ++x) {
    // Adding the shift scrolls the bars left by two pixels a frame. Each is 360 / 8 = 45 wide, so
    // at frame 30 (shift 60) column 0 shows bar 60 / 45 = 1.
    const std::uint32_t colour = kBars[((x + shift) % kPictureWidth) / barWidth % kBars.size()];
    for (int y = 0; y < kPictureHeight; ++y) picture[y * kPictureWidth + x] = colour;
  }

  // A block bouncing on a triangle wave, so vertical motion shows too.
  constexpr int block = 32;
  const int travel = kPictureHeight - block;
  const int phase = int((frame * 4) % (2 * travel));
  // With a travel of 256, frame 70 has phase 280, past the turn, so the top is 512 - 280 = 232 and
  // rising.
  const int blockTop = phase < travel ? phase : 2 * travel - phase;
  FillRect(picture, kPictureWidth / 2 - block / 2, blockTop, block, block, Bgra(255, 128, 0));

  DrawNumber(picture, frame, 12, 12, 4);
  if (recording) FillRect(picture, kPictureWidth - 28, 12, 16, 16, Bgra(230, 0, 0));
}

}  // namespace unreal_standin

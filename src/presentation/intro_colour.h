#pragma once
// The intro's colours and its 32-bit pixels. A pixel holds blue, green and red
// in its three low bytes (0xXXRRGGBB as a little-endian integer, the layout of
// a 32-bit top-down DIB); the top byte is carried along but never computed.
#include <cstdint>

namespace tavi {

struct IntroColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static constexpr IntroColour FromPixel(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }

  // Drawing on a 32-bit bitmap leaves the top byte 0, so that is what a drawn
  // pixel gets unless a caller carries one over from the source.
  constexpr std::uint32_t ToPixel(std::uint32_t topByte = 0) const {
    return (topByte << 24) | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
  }

  // The single-integer form that colours are compared in: red + 256 × green + 65536 × blue.
  constexpr std::int32_t CanvasValue() const { return red + 256 * green + 65536 * blue; }

  // Each byte scaled by `fade` 64ths (0 to 64), truncated.
  constexpr IntroColour Dimmed(int fade) const {
    return {static_cast<std::uint8_t>(red * fade / 64), static_cast<std::uint8_t>(green * fade / 64),
            static_cast<std::uint8_t>(blue * fade / 64)};
  }

  friend constexpr bool operator==(IntroColour a, IntroColour b) { return a.CanvasValue() == b.CanvasValue(); }
};

}  // namespace tavi

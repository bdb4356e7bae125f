#pragma once
// Reading the mascot and writing the frames, in the intro's pixel layout
// (0xXXRRGGBB, top row first).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavi::intro_frames {

struct PixelPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // the fourth byte holds the PNG's alpha
};

// Throws std::runtime_error with libpng's reason when the file cannot be read.
PixelPicture ReadPng(const std::filesystem::path& file);

// Writes red, green and blue; the fourth byte is left out, as the screen
// ignores it too.
void WritePng(const std::filesystem::path& file, const PixelPicture& picture);

}  // namespace tavi::intro_frames

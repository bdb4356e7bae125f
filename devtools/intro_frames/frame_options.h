#pragma once
// What tavi_intro_frames is asked to render, read from its command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavi::intro_frames {

struct FrameOptions {
  std::filesystem::path picture;
  std::filesystem::path outputFolder;
  std::uint64_t seed = 1;
  std::optional<int> ticks;  // none: one undisturbed cycle of the picture's height
  std::set<int> toggles;     // ticks before which IntroRunning flips; it starts set
  int every = 1;             // write every n-th repainted frame
};

extern const char* const kUsage;

// Throws std::invalid_argument naming the faulty argument.
FrameOptions ParseFrameOptions(const std::vector<std::string>& arguments);

}  // namespace tavi::intro_frames

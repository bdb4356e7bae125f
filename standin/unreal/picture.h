#pragma once
// The emulator's own moving picture: scrolling colour bars, a bouncing block and
// a frame counter, so a captured clip shows at a glance that frames moved and
// none were repeated.
#include <cstdint>
#include <vector>

namespace unreal_standin {

inline constexpr int kPictureWidth = 360;
inline constexpr int kPictureHeight = 288;
inline constexpr int kFramesPerSecond = 50;

// One frame as 32-bit BGRA pixels, rows from top to bottom.
using Picture = std::vector<std::uint32_t>;

// Draws frame number `frame` into `picture` (resized as needed). `recording`
// adds a red dot in the top right corner.
void RenderPicture(long long frame, bool recording, Picture& picture);

}  // namespace unreal_standin

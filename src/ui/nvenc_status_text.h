#pragma once
// What hovering an NVENC status line tells: how each test encode ended, and
// for one that failed, why, in FFmpeg's own words where it gave them.
#include <string>

#include "tools/nvenc_support.h"

namespace tavi {

// One line per encoder, "H.264 (NVENC): passed" or "H.265 (NVENC): failed:
// <reason>". `inputPath` and `outputPath` are the test encode's picture and
// video, which FFmpeg names in front of its messages about them.
std::wstring NvencStatusDetails(const NvencTestEncodes& results, const std::wstring& inputPath,
                                const std::wstring& outputPath);

}  // namespace tavi

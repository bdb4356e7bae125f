#pragma once
// The start-up test encodes that tell which NVENC encoders work here.
#include <string>

#include "tools/nvenc_support.h"

namespace tavi {

// Runs one test encode per NVENC encoder, one after the other, with
// `ffmpegName` from `ffmpegDir`; an encoder works when its encode leaves a
// non-empty output.
NvencSupport ProbeNvenc(const std::wstring& ffmpegDir, const std::wstring& ffmpegName);

}  // namespace tavi

#pragma once
// The start-up test encodes that tell which NVENC encoders work here.
#include <windows.h>

#include <string>

#include "tools/nvenc_support.h"

namespace tavi {

// Runs one test encode per NVENC encoder, one after the other, without a
// console, with `ffmpegName` from `ffmpegDir`; an encoder works when its
// encode leaves a non-empty output, which is removed again. Setting `cancel`
// ends the running test encode and skips the rest.
NvencTestEncodes ProbeNvenc(const std::wstring& ffmpegDir, const std::wstring& ffmpegName, HANDLE cancel);

}  // namespace tavi

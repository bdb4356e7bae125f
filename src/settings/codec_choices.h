#pragma once
// The four choices of "Codec for capture" and of "Codec for transcode", in
// item order: the caption each shows and the video preset each picks. Both
// files keep the four presets under the same keys.
#include <array>
#include <string>
#include <string_view>

#include "settings/presets.h"

namespace tavi {

// Item indexes: the rows of CodecChoices.
enum CodecItem : int { kH264Cpu = 0, kH265Cpu = 1, kH264Nvenc = 2, kH265Nvenc = 3 };

struct CodecChoice {
  std::wstring_view Caption;
  std::wstring CapturePresets::*CapturePreset;
  std::wstring TranscodePresets::*TranscodePreset;
};

inline constexpr std::array<CodecChoice, 4> CodecChoices{{
    {L"H.264 (CPU)", &CapturePresets::x264, &TranscodePresets::x264},
    {L"H.265 (CPU)", &CapturePresets::x265, &TranscodePresets::x265},
    {L"H.264 (NVENC)", &CapturePresets::h264, &TranscodePresets::h264},
    {L"H.265 (NVENC)", &CapturePresets::h265, &TranscodePresets::h265},
}};

// The video preset that codec item `item` picks; null for an item outside
// 0-3, as when the group has nothing selected.
const std::wstring* VideoPresetFor(int item, const CapturePresets& presets);
const std::wstring* VideoPresetFor(int item, const TranscodePresets& presets);

}  // namespace tavi

#pragma once
// The working values of the transcode job that carry over from one job to the
// next: a choice with no matching row leaves the value of the last job.
#include <array>
#include <string>
#include <string_view>

#include "settings/presets.h"
#include "settings/resolution_choice.h"

namespace tavi {

// The choices of "Resolution for transcode" in item order: the 16:9 target
// sizes.
inline constexpr std::array<ResolutionChoice, 4> TranscodeResolutionTable{{
    {L"1280*720 (HD)", L"1280", L"720"},
    {L"1920*1080 (Full HD)", L"1920", L"1080"},
    {L"3840*2160 (4K)", L"3840", L"2160"},
    {L"7680*4320 (8K) (!)", L"7680", L"4320"},
}};

inline constexpr int kTranscode8kItem = 3;

struct TranscodeJobValues {
  std::wstring TargetWidth;
  std::wstring TargetHeight;
  std::wstring VideoArgs;
  std::wstring AudioArgs;
  std::wstring FadeFilter;

  // Items 0-3 pick a row of TranscodeResolutionTable; any other item changes nothing.
  void ApplyResolution(int item);
  // Items 0-3 pick x264, x265, h264, h265; any other item changes nothing.
  void ApplyCodec(int item, const TranscodePresets& presets);
  // audio_fade with fade-out, and for an entry whose extension is exactly
  // ".avi" (its sound is re-encoded anyway); audio_nofade otherwise.
  void ApplyAudio(bool fadeOut, const std::wstring& entry, const TranscodePresets& presets);

  // "-filter_complex scale=-2:H", with ",pad=W:H:(ow-iw)/2:(oh-ih)/2" for 16:9.
  std::wstring ScaleFilter(bool pad16x9) const;
};

}  // namespace tavi

#pragma once
// The working values of the transcode job that carry over from one job to the
// next: a choice with no matching row leaves the value of the last job.
#include <array>
#include <string>
#include <string_view>

#include "settings/presets.h"

namespace tavi {

struct TranscodeSize {
  std::wstring_view Width, Height;
};

// The four 16:9 target sizes behind items 0-3 of "Resolution for transcode".
inline constexpr std::array<TranscodeSize, 4> TranscodeSizeTable{{
    {L"1280", L"720"},
    {L"1920", L"1080"},
    {L"3840", L"2160"},
    {L"7680", L"4320"},
}};

struct TranscodeJobValues {
  std::wstring TargetWidth;
  std::wstring TargetHeight;
  std::wstring VideoArgs;
  std::wstring AudioArgs;
  std::wstring FadeFilter;

  // Items 0-3 pick a row of TranscodeSizeTable; any other item changes nothing.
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

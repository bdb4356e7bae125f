/*
 * Turns the choices of a transcode job into FFmpeg argument text, keeping the values as strings
 * that stay from job to job until a later choice replaces them.
 */
#include "transcode/transcode_job_values.h"

#include "settings/codec_choices.h"
#include "tools/pad_filter.h"
#include "transcode/output_names.h"

namespace tavi {

void TranscodeJobValues::ApplyResolution(int item) {
  if (item < 0 || item >= static_cast<int>(TranscodeResolutionTable.size())) return;
  const ResolutionChoice& size = TranscodeResolutionTable[static_cast<std::size_t>(item)];
  TargetWidth = size.Width;
  TargetHeight = size.Height;
}

void TranscodeJobValues::ApplyCodec(int item, const TranscodePresets& presets) {
  if (const std::wstring* preset = VideoPresetFor(item, presets)) VideoArgs = *preset;
}

void TranscodeJobValues::ApplyAudio(bool fadeOut, const std::wstring& entry, const TranscodePresets& presets) {
  // The || binds tighter than the ?:, so either condition alone picks audio_fade.
  AudioArgs = fadeOut || FileExtension(entry) == L".avi" ? presets.audio_fade : presets.audio_nofade;
}

std::wstring TranscodeJobValues::ScaleFilter(bool pad16x9) const {
  // The -2 lets FFmpeg derive an even width from the source's shape: a 4:3 source at height 720
  // becomes 960 wide, which the pad then centres in 1280.
  std::wstring filter = L"-filter_complex scale=-2:" + TargetHeight;
  if (pad16x9) filter += PadFilter(TargetWidth, TargetHeight);
  return filter;
}

}  // namespace tavi

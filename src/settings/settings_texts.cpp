/*
 * Fills the preset structs from the constants in the header and finds the stereo item that matches
 * a layout text.
 */
#include "settings/settings_texts.h"

#include <cstddef>

namespace tavi {

CapturePresets DefaultCapturePresets() {
  return {.x264 = kCaptureX264Preset, .x265 = kCaptureX265Preset, .h264 = kCaptureH264NvencPreset, .h265 = kHevcNvencPreset, .audio = kAacAudioPreset};
}

TranscodePresets DefaultTranscodePresets() {
  return {.x264 = kTranscodeX264Preset,
          .x265 = kTranscodeX265Preset,
          .h264 = kTranscodeH264NvencPreset,
          .h265 = kHevcNvencPreset,
          .audio_fade = kAacAudioPreset,
          .audio_nofade = kCopyAudioPreset};
}

// The position in StereoLayouts is the item number, so reordering that array renumbers the items:
// "BAC" gives 2, "bac" gives nullopt.
std::optional<int> StereoItemForText(std::wstring_view text) {
  for (std::size_t item = 0; item < StereoLayouts.size(); ++item) {
    if (text == StereoLayouts[item]) return static_cast<int>(item);
  }
  return std::nullopt;
}

}  // namespace tavi

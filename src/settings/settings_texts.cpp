#include "settings/settings_texts.h"

#include <cstddef>

namespace tavi {

CapturePresets DefaultCapturePresets() {
  return {.x264 = kPresetC1, .x265 = kPresetC2, .h264 = kPresetC3, .h265 = kPresetS1, .audio = kPresetS2};
}

TranscodePresets DefaultTranscodePresets() {
  return {.x264 = kPresetT1,
          .x265 = kPresetT2,
          .h264 = kPresetT3,
          .h265 = kPresetS1,
          .audio_fade = kPresetS2,
          .audio_nofade = kPresetT4};
}

std::optional<int> StereoItemForText(std::wstring_view text) {
  for (std::size_t item = 0; item < StereoLayouts.size(); ++item) {
    if (text == StereoLayouts[item]) return static_cast<int>(item);
  }
  return std::nullopt;
}

}  // namespace tavi

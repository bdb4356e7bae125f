#include "settings/settings_texts.h"

#include <array>

namespace tavi {

namespace {

constexpr std::array<const wchar_t*, 4> kStereoTexts = {L"ABC", L"ACB", L"BAC", L"mono"};

}  // namespace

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
  for (std::size_t item = 0; item < kStereoTexts.size(); ++item) {
    if (text == kStereoTexts[item]) return static_cast<int>(item);
  }
  return std::nullopt;
}

const wchar_t* StereoTextForItem(int item) {
  if (item < 0 || item >= static_cast<int>(kStereoTexts.size())) return nullptr;
  return kStereoTexts[static_cast<std::size_t>(item)];
}

}  // namespace tavi

/*
 * Finds the preset for a codec item by applying its row's member pointer to the caller's presets;
 * the result points into that object, so it must not outlive it.
 */
#include "settings/codec_choices.h"

#include <cstddef>

namespace tavi {

namespace {

const CodecChoice* ChoiceAt(int item) {
  if (item < 0 || item >= static_cast<int>(CodecChoices.size())) return nullptr;
  return &CodecChoices[static_cast<std::size_t>(item)];
}

}  // namespace

const std::wstring* VideoPresetFor(int item, const CapturePresets& presets) {
  const CodecChoice* choice = ChoiceAt(item);
  return choice ? &(presets.*(choice->CapturePreset)) : nullptr;
}

const std::wstring* VideoPresetFor(int item, const TranscodePresets& presets) {
  const CodecChoice* choice = ChoiceAt(item);
  return choice ? &(presets.*(choice->TranscodePreset)) : nullptr;
}

}  // namespace tavi

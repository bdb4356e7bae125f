/*
 * Carries the NVENC test results over to a radio group, by switching single items or moving the
 * choice.
 */
#include "ui/codec_group_rules.h"

#include "settings/codec_choices.h"
#include "ui/controls.h"
#include "ui/window_rules.h"

namespace tavi::ui {

void DisableMissingNvenc(RadioGroup& codecs, NvencSupport support) {
  if (!support.h264) codecs.set_item_enabled(kH264Nvenc, false);
  if (!support.hevc) codecs.set_item_enabled(kH265Nvenc, false);
}

void EnableWorkingNvenc(RadioGroup& codecs, NvencSupport support) {
  // Otherwise single buttons would come alive inside a group that is off.
  if (!codecs.enabled()) return;
  if (support.h264) codecs.set_item_enabled(kH264Nvenc, true);
  if (support.hevc) codecs.set_item_enabled(kH265Nvenc, true);
}

void FallBackToCpuCodec(RadioGroup& codecs, NvencSupport support) {
  // A changed choice also runs the group's Clicked, through set_item_index.
  if (!support.any()) codecs.set_item_index(CodecWithoutNvenc(codecs.item_index()));
}

}  // namespace tavi::ui

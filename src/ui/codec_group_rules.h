#pragma once
// What the NVENC test encodes mean for a "Codec for ..." group; the window
// applies them to both panels' groups alike.
#include "tools/nvenc_support.h"

namespace tavi::ui {

class RadioGroup;

// An NVENC encoder that did not work cannot be chosen.
void DisableMissingNvenc(RadioGroup& codecs, NvencSupport support);
// The NVENC encoders that work can be chosen again, unless the whole group is
// off (the stream copy takes no codec).
void EnableWorkingNvenc(RadioGroup& codecs, NvencSupport support);
// With no NVENC encoder at all, an NVENC choice moves to the processor's
// encoder of the same codec.
void FallBackToCpuCodec(RadioGroup& codecs, NvencSupport support);

}  // namespace tavi::ui

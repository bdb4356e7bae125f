#pragma once
// How much of the processor the batch's encoders may take from the user's
// own programs. An encode can run for hours; below normal priority, the
// computer keeps answering the user meanwhile. A machine left to encode
// alone can have normal priority through the settings file
// ("[TRANSCODE] priority=normal"); the window has no control for it.
#include <string_view>

namespace tavi {

enum class EncoderPriority { kBelowNormal, kNormal };

// "normal" in any letter case, blanks around it allowed, gives normal
// priority. Anything else, a missing or empty value included, gives below
// normal: a typing slip never makes the encoders take the machine.
EncoderPriority EncoderPriorityFrom(std::wstring_view text);

}  // namespace tavi

#pragma once
// One choice of "Resolution for capture" or "Resolution for transcode": the
// caption it shows and the frame size it encodes at.
#include <string_view>

namespace tavi {

struct ResolutionChoice {
  std::wstring_view Caption;
  std::wstring_view Width, Height;  // both empty for a choice without a size
};

}  // namespace tavi

#pragma once
// The window's transcode choices, as a batch's job reads them.

namespace tavi {

struct TranscodeChoices {
  int ResolutionItem = -1;  // "Resolution for transcode"
  int CodecItem = -1;       // "Codec for transcode"
  bool FadeOut = false;
  bool Pad16x9 = false;

  bool operator==(const TranscodeChoices&) const = default;
};

}  // namespace tavi

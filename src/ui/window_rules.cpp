/*
 * Works out which codec or enabled state goes with a choice, from the arguments alone; codecs that
 * a rule does not name come back unchanged.
 */
#include "ui/window_rules.h"

namespace tavi {

namespace {

int PreferH265(int codec) {
  if (codec == kH264Cpu) codec = kH265Cpu;
  if (codec == kH264Nvenc) codec = kH265Nvenc;
  return codec;
}

}  // namespace

// Resolution 9 turns kH264Cpu into kH265Cpu; resolution 8 leaves it.
int CaptureCodecAfterResolution(int resolution, int codec) {
  return resolution >= 9 && resolution <= 11 ? PreferH265(codec) : codec;
}

bool CaptureEncodingChoicesEnabled(int resolution) { return resolution != kRawVideoItem; }

int TranscodeCodecAfterResolution(int resolution, int codec) {
  return resolution == kTranscode8kItem ? PreferH265(codec) : codec;
}

int CodecWithoutNvenc(int codec) {
  if (codec == kH264Nvenc) codec = kH264Cpu;
  if (codec == kH265Nvenc) codec = kH265Cpu;
  return codec;
}

}  // namespace tavi

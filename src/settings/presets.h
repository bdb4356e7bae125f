#pragma once
// The FFmpeg argument texts the command lines are built from, as loaded from
// the settings file at every showing of the window.
#include <string>

namespace tavi {

struct CapturePresets {
  std::wstring x264, x265, h264, h265, audio;
};

struct TranscodePresets {
  std::wstring x264, x265, h264, h265, audio_fade, audio_nofade;
};

}  // namespace tavi

#pragma once
// The tab order of the window's design. The panels make their controls one
// panel after the other, but the tab key goes through them interleaved, as
// the controls stand on the window: each panel names the place of each of its
// own tab stops, and the window orders them by place. A label that names a
// choice has the place right before it: its access key passes the focus on
// to the next tab stop after it.
#include <windows.h>

#include <vector>

namespace tavi::ui {

enum class TabPlace {
  kStartButton,
  kPauseButton,
  kTranscodeButton,
  kSkipTranscoded,
  kWhenDoneLabel,
  kWhenDone,
  kCaptureResolution,
  kCaptureCodec,
  kTranscodeResolution,
  kTranscodeCodec,
  kTapeSettings,
  kStereoPreset,
  kTranscodeEffects,
  kCaptureEffects,
  kCapturedVideos,
  kMusicMute,
  kPlayer,
};

struct TabStop {
  TabPlace place;
  HWND control;
};

using TabStops = std::vector<TabStop>;

}  // namespace tavi::ui

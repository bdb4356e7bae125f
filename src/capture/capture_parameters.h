#pragma once
// What START writes into the emulator's INI file: the FFmpeg arguments of the
// capture, the output pattern and the emulator's display, tape and sound
// options.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar_time.h"
#include "settings/presets.h"
#include "settings/resolution_choice.h"
#include "settings/settings_texts.h"

namespace tavi {

// The choices of "Resolution for capture" in item order: items 0-11 are the
// twelve 5:4 frame sizes; item 12, "rawvideo", copies the emulator's stream
// and has no size.
inline constexpr std::array<ResolutionChoice, 13> CaptureResolutionTable{{
    {L"720*576", L"720", L"576"},
    {L"900*720     (+)", L"900", L"720"},
    {L"1350*1080 (+)", L"1350", L"1080"},
    {L"1440*1152", L"1440", L"1152"},
    {L"1800*1440 (stream)", L"1800", L"1440"},
    {L"2160*1728", L"2160", L"1728"},
    {L"2700*2160 (+)", L"2700", L"2160"},
    {L"2880*2304", L"2880", L"2304"},
    {L"3600*2880 (!)", L"3600", L"2880"},
    {L"4320*3456", L"4320", L"3456"},
    {L"4800*3840", L"4800", L"3840"},
    {L"5400*4320 (+)", L"5400", L"4320"},
    {L"rawvideo", L"", L""},
}};

inline constexpr int kRawVideoItem = 12;
static_assert(static_cast<std::size_t>(kRawVideoItem) + 1 == CaptureResolutionTable.size() &&
                  CaptureResolutionTable[kRawVideoItem].Width.empty(),
              "rawvideo is the last choice and has no size");

inline constexpr wchar_t kStreamCopyParm[] = L"-ss 00:00:00.500 -c copy";

// The `ffmpeg.parm` value. Stream copy ignores everything but the resolution.
// Without a resolution (item outside 0-12) or, for items 0-11, a codec item
// (outside 0-3) there is nothing to compose: nullopt, and START keeps the value it
// wrote last.
std::optional<std::wstring> CaptureFfmpegParm(int resolutionItem, int codecItem, bool pad16x9, bool fadeOut,
                                              const CapturePresets& presets);

// The `ffmpeg.vout` value, relative to the emulator's folder; "#" is the
// emulator's to fill in.
std::wstring CaptureOutputPattern(const CalendarTime& now, bool rawVideo);

struct IniWrite {
  std::wstring section, key, value;
  friend bool operator==(const IniWrite&, const IniWrite&) = default;
};

struct EmulatorSessionValues {
  bool TapeTraps = false;
  bool TapeAutoStart = false;
  int StereoItem = kMonoStereoItem;  // an item of "Stereo Preset", a row of StereoLayouts
  std::wstring FfmpegParm;
  std::wstring FfmpegVout;
};

// The layout written for a "Stereo Preset" item. An item outside 0-3 (the
// group with nothing selected) writes "mono", the item the group starts on,
// so the emulator always gets one of its four layouts.
std::wstring StereoText(int stereoItem);

// The eight writes of one START, in the order the emulator's file gets them.
std::vector<IniWrite> EmulatorSessionWrites(const EmulatorSessionValues& values);

}  // namespace tavi

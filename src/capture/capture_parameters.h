#pragma once
// What START writes into the emulator's INI file: the FFmpeg arguments of the
// capture, the output pattern and the emulator's display, tape and sound
// options.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/presets.h"
#include "base/calendar_time.h"

namespace tavi {

struct CaptureSize {
  std::wstring_view Width, Height;
};

// The twelve 5:4 frame sizes behind items 0-11 of "Resolution for capture".
inline constexpr std::array<CaptureSize, 12> CaptureSizeTable{{
    {L"720", L"576"},
    {L"900", L"720"},
    {L"1350", L"1080"},
    {L"1440", L"1152"},
    {L"1800", L"1440"},
    {L"2160", L"1728"},
    {L"2700", L"2160"},
    {L"2880", L"2304"},
    {L"3600", L"2880"},
    {L"4320", L"3456"},
    {L"4800", L"3840"},
    {L"5400", L"4320"},
}};

inline constexpr int kStreamCopyItem = 12;  // "rawvideo"
inline constexpr wchar_t kStreamCopyParm[] = L"-ss 00:00:00.500 -c copy";

// The width of a 16:9 frame of `height`, truncated: 3840 gives 6826, not 6827.
int PadWidth(int height);

// The `ffmpeg.parm` value. Stream copy ignores everything but the resolution.
// Without a size row (item outside 0-11 and not 12) or a codec item (outside
// 0-3) there is nothing to compose: nullopt, and START keeps the value it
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
  int StereoItem = 3;  // "Stereo Preset": 0 "ABC", 1 "ACB", 2 "BAC", 3 "mono"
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

#pragma once
// The transcode work both sides of the batch overhead benchmark do: the
// program through its window, and a helper that runs the same tools directly.
#include <windows.h>

#include <string>

namespace tavi::bench {

// The x264 arguments of the measured batches: quick, so the runs stay short.
inline constexpr wchar_t kQuickX264[] = L"-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25";

// The x264 arguments both sides use: kQuickX264, unless the environment
// variable TAVI_BENCH_X264 says otherwise ("builtin": the program's own
// default arguments; any other text: those arguments).
std::wstring BenchX264();

// tavimorunder.ini for 1280*720 (item 0), H.264 on the processor (item 0)
// with BenchX264(), fade-out and 16:9.
std::string SettingsText();

struct Folders {
  std::wstring base, ffmpeg, capture, transcode;
};
// The folders of a base folder laid out as the program expects it.
Folders FoldersAt(const std::wstring& base);

// Where the job for `entry` writes, without extension (its log adds ".log").
std::wstring OutputBaseOf(const Folders& folders, const std::wstring& entry);

// Every listed capture of `base` transcoded by the program's own batch runner
// with the settings above, without the window: the duration probe, the encode
// with the very command line the job composes, the renames. Returns the
// milliseconds it took, or DWORD(-1) when a tool could not be run or a file
// failed.
DWORD DirectBatchMilliseconds(const std::wstring& base);

}  // namespace tavi::bench

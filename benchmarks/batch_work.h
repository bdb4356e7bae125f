#pragma once
// The transcode work both sides of the batch overhead benchmark do: the
// program through its window, and a batch file that runs the same tools directly.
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

// A batch file that does what the program's batch does for every listed
// capture of `base` with the settings above, composed by the program's own
// batch runner: for each file in list order, the duration probe (a plain
// call, its output redirected to a file), the encoder in a console of its own
// (start "" /wait) with the very command line and FFREPORT the job composes,
// and the renames of the output and the log. The probes run while it is
// composed, since the fade-out needs each file's duration. Empty when a probe
// failed or a path cannot be written into a batch file.
//
// Two differences to the program's batch, both kept small on purpose: the
// encoder gets no "-progress" channel (a batch file has nobody to read it), and
// the output's final name says "_Uptime_0sec" (a rename costs the same
// whatever the name).
std::string DirectBatchFile(const std::wstring& base);

}  // namespace tavi::bench

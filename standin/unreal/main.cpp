// Unreal.exe, a stand-in for the emulator the front end starts: a small Win32
// program of its own that keeps the emulator's side of the capture contract,
// for tests and for the demo folder.
//
// It reads Unreal.ini in its working directory, section [VIDEO]:
//   ffmpeg.exec  the encoder, relative to the working directory (..\ffmpeg\ffmpeg64.exe)
//   ffmpeg.parm  FFmpeg options applied to the output
//   ffmpeg.vout  the output, relative to the working directory; every "#" is
//                replaced by the capture's number, 1, 2, ... within this run.
//                A number whose file already exists is skipped, so no earlier
//                capture is ever overwritten; a pattern without "#" names one
//                file, and a capture to it is refused once it exists.
//
// CTRL+F8 starts a capture and stops it again; ALT+F8 saves the current frame
// as snapshot_<n>.bmp in the working directory; closing the window finishes a
// running capture and then ends the program. A capture runs, hidden, in the
// working directory and with this program's environment:
//   "<encoder>" -hide_banner -nostats -n -f avi -i - -stream_loop -1 -i "file:<tone>"
//       <ffmpeg.parm> -shortest "file:<output>"
// The frames (360x288, 50 per second, 32-bit) go to the encoder's standard
// input as an AVI stream, paced in real time; <tone> is a one-second tone,
// written once per run into the temporary folder. Stopping ends the input, so
// the encoder finishes its file; it gets a minute for that and is terminated
// afterwards.
//
// Options for tests and scripted demos, in Unreal.ini section [STANDIN] (the
// front end never writes there) or on the command line (which wins):
//   AutoCaptureSeconds=N  --capture-seconds N
//       Capture N seconds of frames (N * 50, fed as fast as the encoder takes
//       them; N at most 86400) at once, then end the program by itself.
//   Log=FILE              --log FILE
//       Append plain UTF-8 lines to FILE (relative to the working directory):
//         working directory: <path>
//         FFREPORT: <the variable's value, or "<unset>">
//         encoder: <each encoder command line started>
//         frames sent: <n>
//         encoder exit code: <code>
//         encoder said: <the end of the encoder's output, after a failure>
//         error: <anything that went wrong>
//       and the informational messages the window shows.
//
// Errors show in the window. With automatic capture they go to the log and the
// program ends by itself with exit code 1 (unusable options or missing
// [VIDEO] keys), 2 (encoder missing or not startable, no free output name) or
// 3 (the encoder failed or had to be terminated); 0 after a good capture and
// always without automatic capture. The window's class is "UnrealStandin".
#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "config.h"
#include "emulator_window.h"
#include "run_log.h"

namespace {

std::vector<std::wstring> Arguments() {
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; list && i < count; ++i) arguments.emplace_back(list[i]);
  LocalFree(list);
  return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  using namespace unreal_standin;
  Config config = LoadConfig(Arguments());
  RunLog log(config.logFile);
  EmulatorWindow window(std::move(config), std::move(log));
  return window.Run(instance, showCommand);
}

// Runs the program from an unpacked release package as a user would and
// checks what they would see: the window, and a captured clip transcoded by
// "Transcode captured video" into transcode_video.
//
//   tavi_package_check.exe FOLDER HANDSHAKE
//
// FOLDER is the unpacked package with FFmpeg, the emulator, one clip in
// capture_video and a settings file already in place. Once the window is up
// the checker writes HANDSHAKE\window.txt and waits (bounded) for
// HANDSHAKE\icon.txt, which the calling script writes when it has read the
// window's icon from the display. Exit code 0 when everything held; each
// step is printed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "uia.h"

namespace fs = std::filesystem;
using namespace tavi::test;

namespace {

int failures = 0;

bool Check(bool held, const char* what) {
  std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!held) ++failures;
  return held;
}

std::vector<fs::path> Transcoded(const fs::path& folder, const wchar_t* extension) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder / L"transcode_video", error)) {
    const std::wstring name = entry.path().filename().wstring();
    if (entry.path().extension() == extension && name.rfind(L"clip_", 0) == 0 && entry.file_size() > 0)
      found.push_back(entry.path());
  }
  return found;
}

int Run(const fs::path& folder, const fs::path& handshake) {
  Program program((folder / L"Tavimorunder.exe").wstring(), folder.wstring());
  const HWND window = program.WaitForWindow(L"TForm1", 120s);
  if (!Check(window != nullptr, "the program shows its window")) return 1;
  Check(TextOf(window).rfind(L"Tavimorunder ", 0) == 0, "the window's caption names the program");
  Check(WaitForStartUpChecks(window, 60s), "the NVENC test encodes end");
  Check(IsShown(FindControl(window, L"NVIDIA NVENC NOT detected")), "the NVENC line is shown (no NVIDIA GPU here)");

  std::ofstream(handshake / L"window.txt") << "up\n";
  const bool iconRead = WaitUntil([&] { return fs::exists(handshake / L"icon.txt"); }, 60s);
  Check(iconRead, "the script read the window's icon while the window was up");

  // The button follows the capture folder from the first scan on, a second
  // after the start at the latest.
  PumpMessagesFor(1500ms);
  const HWND transcode = FindControl(window, L"Transcode captured video");
  Check(WaitUntil([&] { return IsWindowEnabled(transcode) != FALSE; }, 15s),
        "\"Transcode captured video\" is enabled for the clip in capture_video");
  if (!Check(PressAsync(transcode), "\"Transcode captured video\" pressed")) return 1;
  const auto box = program.WaitForMessageBox(300s);
  if (!Check(box.has_value(), "the batch ends with a message box")) return 1;
  Check(box->text == L"Render is FINISHED!!!", "the box says \"Render is FINISHED!!!\" and names no failed file");
  AnswerMessageBox(*box, IDOK);

  const auto videos = Transcoded(folder, L".mp4");
  Check(videos.size() == 1 && videos[0].filename().wstring().find(L"_Uptime_") != std::wstring::npos,
        "one transcoded video with its final name in transcode_video");
  Check(Transcoded(folder, L".log").size() == 1, "its log beside it");
  for (const fs::path& video : videos) std::printf("output: %s\n", video.filename().string().c_str());

  program.Close();
  DWORD code = 99;
  Check(program.WaitForExit(10s, &code) && code == 0, "the program ends with exit code 0 when its window is closed");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tavi_package_check.exe FOLDER HANDSHAKE\n");
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "package check: %s\n", error.what());
    return 1;
  }
}

// How long one capture folder scan takes: the directory search and, when the
// names changed, the update of the hidden list box, as a tick of the scan
// timer does it once the folder has changed. The goal
// is well under 10 ms for a folder of 1,000 videos, so the window never
// stutters at a tick.
//
// Folders of 1,000 and 10,000 empty ".mp4" files are made under the temp
// folder and removed afterwards. Each line gives the median and the worst of
// the runs in milliseconds.
//
// Build the Windows preset, then run:
//   /usr/lib/wine/wine64 build/win64/bin/tavi_scan_benchmark.exe [runs per size, default 20]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "transcode/capture_folder_scan.h"
#include "ui/controls.h"

namespace {

namespace fs = std::filesystem;

// A folder of `count` empty videos, removed with its content at the end.
class VideoFolder {
 public:
  explicit VideoFolder(int count) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = fs::path(temp) / (L"tavi-scan-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(count));
    fs::create_directories(path_);
    for (int i = 0; i < count; ++i) {
      const fs::path file = path_ / (L"capture_" + std::to_wstring(100000 + i) + L".mp4");
      const std::ofstream empty(file);
    }
  }
  VideoFolder(const VideoFolder&) = delete;
  VideoFolder& operator=(const VideoFolder&) = delete;
  ~VideoFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::wstring path() const { return path_.wstring(); }

 private:
  fs::path path_;
};

// A hidden top-level window that hosts the list box, as the main window does.
class HostWindow {
 public:
  HostWindow()
      : hwnd_(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {}
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void MeasureSize(int count, int runs) {
  const VideoFolder folder(count);
  const HostWindow host;
  tavi::ui::NameList list;
  list.Create({.parent = host.hwnd()}, {.rect = {8, 204, 145, 97}});

  // A listing of an unchanged folder (the slow rescan's case), one that
  // fills the hidden list box from empty, and the list box's update when one
  // name of the folder changed.
  std::vector<double> unchanged, changed, searches, oneRenamed;
  for (int run = 0; run < runs; ++run) {
    list.Assign({});
    auto start = std::chrono::steady_clock::now();
    list.Assign(tavi::ListCapturedVideos(folder.path()));
    changed.push_back(Milliseconds(std::chrono::steady_clock::now() - start));

    start = std::chrono::steady_clock::now();
    const std::vector<std::wstring> names = tavi::ListCapturedVideos(folder.path());
    const auto searched = std::chrono::steady_clock::now();
    list.Assign(names);
    unchanged.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    searches.push_back(Milliseconds(searched - start));

    std::vector<std::wstring> renamed = names;
    renamed[renamed.size() / 2] = L"renamed.mp4";
    start = std::chrono::steady_clock::now();
    list.Assign(renamed);
    oneRenamed.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
  }
  const auto report = [&](const char* what, std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    std::printf("%6d files, %-18s median %8.2f ms, worst %8.2f ms over %d runs\n", count, what, times[times.size() / 2],
                times.back(), runs);
  };
  report("folder unchanged:", unchanged);
  report("folder changed:", changed);
  report("search alone:", searches);
  report("list, one renamed:", oneRenamed);
  std::printf("%6d listed\n", list.count());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 20;
  std::printf("One capture folder scan (directory search and list box update):\n");
  for (const int count : {1000, 10000}) MeasureSize(count, runs);
  return 0;
}

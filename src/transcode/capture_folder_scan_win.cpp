#include <windows.h>

#include "transcode/capture_folder_scan.h"
#include "transcode/captured_videos.h"

namespace tavi {

namespace {

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace

// One pass over the folder serves both name patterns: the search is what a
// scan costs, and it runs every second.
std::vector<std::wstring> ListCapturedVideos(const std::wstring& captureDir) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW entry{};
  const FindHandle search(FindFirstFileExW((captureDir + L"\\*").c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!search.valid()) return files;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.emplace_back(entry.cFileName);
  } while (FindNextFileW(search.get(), &entry));
  return CapturedVideosInScanOrder(files);
}

}  // namespace tavi

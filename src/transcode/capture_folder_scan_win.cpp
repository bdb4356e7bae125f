#include <windows.h>

#include "transcode/capture_folder_scan.h"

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

void AppendMatches(const std::wstring& captureDir, const wchar_t* pattern, std::vector<std::wstring>& names) {
  WIN32_FIND_DATAW entry{};
  const FindHandle search(FindFirstFileExW((captureDir + L"\\" + pattern).c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!search.valid()) return;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(entry.cFileName);
  } while (FindNextFileW(search.get(), &entry));
}

}  // namespace

std::vector<std::wstring> ListCapturedVideos(const std::wstring& captureDir) {
  std::vector<std::wstring> names;
  AppendMatches(captureDir, L"*.mp4", names);
  AppendMatches(captureDir, L"*.avi", names);
  return names;
}

}  // namespace tavi

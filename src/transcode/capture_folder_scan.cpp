#include <windows.h>

#include "base/unique_handle.h"
#include "transcode/capture_folder_scan.h"
#include "transcode/captured_videos.h"

namespace tavi {

// One pass over the folder serves both name patterns: the search is what a
// scan costs, and it runs every second.
std::vector<std::wstring> ListCapturedVideos(const std::wstring& captureDir) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW entry{};
  const HANDLE found = FindFirstFileExW((captureDir + L"\\*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                        nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (found == INVALID_HANDLE_VALUE) return files;
  const UniqueFindHandle search(found);
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.emplace_back(entry.cFileName);
  } while (FindNextFileW(search.get(), &entry));
  return CapturedVideosInScanOrder(files);
}

}  // namespace tavi

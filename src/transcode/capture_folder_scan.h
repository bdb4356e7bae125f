#pragma once
#include <string>
#include <vector>

namespace tavi {

// The captured videos waiting in `captureDir`: every "*.mp4" name, then every
// "*.avi" name, each group in the order the directory search returns them.
// Folders are skipped; hidden and system files are listed. A missing or
// unreadable folder gives an empty list.
std::vector<std::wstring> ListCapturedVideos(const std::wstring& captureDir);

}  // namespace tavi

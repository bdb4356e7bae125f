#pragma once
#include <string>
#include <vector>

namespace tavi {

// The captured videos among a folder's file names, given in the order the
// directory search returned them: every name ending in ".mp4", then every
// name ending in ".avi", in any letter case, each group in the given order.
std::vector<std::wstring> CapturedVideosInScanOrder(const std::vector<std::wstring>& fileNames);

}  // namespace tavi

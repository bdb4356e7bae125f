/*
 * Filters a folder listing by ending in two passes over the same input, so the result is grouped
 * without a sort.
 */
#include "transcode/captured_videos.h"

namespace tavi {

namespace {

// Only `name` is folded, and only A to Z, so `suffix` must be lower case: L".MP4" would match
// nothing.
bool EndsWithIgnoringCase(const std::wstring& name, const wchar_t* suffix) {
  const std::wstring tail(suffix);
  if (name.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    wchar_t c = name[name.size() - tail.size() + i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::wstring> CapturedVideosInScanOrder(const std::vector<std::wstring>& fileNames) {
  std::vector<std::wstring> videos;
  for (const std::wstring& name : fileNames)
    if (EndsWithIgnoringCase(name, L".mp4")) videos.push_back(name);
  for (const std::wstring& name : fileNames)
    if (EndsWithIgnoringCase(name, L".avi")) videos.push_back(name);
  return videos;
}

}  // namespace tavi

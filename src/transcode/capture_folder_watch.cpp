/*
 * Tells a polling caller when a folder's file list needs reading again, by comparing the folder's
 * stamp with the one last listed and checking a change notification.
 */
#include "transcode/capture_folder_watch.h"

#include <cstdint>

namespace tavi {

namespace {

// The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
std::uint64_t Ticks(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FolderStamp StampOf(const std::wstring& folder) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data) ||
      !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return {};
  return {.exists = true, .created = Ticks(data.ftCreationTime), .lastWrite = Ticks(data.ftLastWriteTime)};
}

}  // namespace

// The stamp reads folder_, not the moved-from parameter, so folder_ must be declared before
// listed_.
CaptureFolderWatch::CaptureFolderWatch(std::wstring folder) : folder_(std::move(folder)), listed_(StampOf(folder_)) {
  if (listed_.exists) Watch();
}

// Only names decide what the list shows: a capture that grows changes none.
void CaptureFolderWatch::Watch() {
  // Dropped first, so a failed call leaves notice_ null and the next look counts as unwatched.
  notice_.reset();
  const HANDLE notice = FindFirstChangeNotificationW(folder_.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  if (notice != INVALID_HANDLE_VALUE) notice_.reset(notice);
}

bool CaptureFolderWatch::ListAgain() {
  const FolderLook look{
      .stamp = StampOf(folder_),
      .watched = notice_ != nullptr,
      .signalled = notice_ && WaitForSingleObject(notice_.get(), 0) == WAIT_OBJECT_0,
  };
  const RescanStep step = NextRescanStep(listed_, look);
  // Armed again before the listing that follows: a change during it fires anew.
  if (step.rewatch) {
    Watch();
  } else if (!look.stamp.exists) {
    notice_.reset();
  } else if (look.signalled && !FindNextChangeNotification(notice_.get())) {
    notice_.reset();
  }
  // Keeps the stamp taken before the listing, so a change made during it still differs later.
  if (step.list) listed_ = look.stamp;
  return step.list;
}

}  // namespace tavi

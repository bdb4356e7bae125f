#pragma once
// Tells the window when the capture folder is worth listing again (see
// folder_rescan_rule.h): a change notice on the folder, checked without
// waiting, and the folder's own stamp (Win32 only).
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "transcode/folder_rescan_rule.h"

namespace tavi {

class CaptureFolderWatch {
 public:
  // Watches from now on: a change after this shows in the next answer of
  // ListAgain, or in a listing made after this.
  explicit CaptureFolderWatch(std::wstring folder);

  // Asked once a second: true when the folder is to be listed now. The
  // answer takes the change it reports, so the listing must follow it.
  bool ListAgain();

 private:
  struct NoticeCloser {
    void operator()(HANDLE notice) const noexcept {
      if (notice && notice != INVALID_HANDLE_VALUE) FindCloseChangeNotification(notice);
    }
  };
  using UniqueNotice = std::unique_ptr<std::remove_pointer_t<HANDLE>, NoticeCloser>;

  void Watch();

  std::wstring folder_;
  UniqueNotice notice_;
  FolderStamp listed_;
};

}  // namespace tavi

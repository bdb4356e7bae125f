#pragma once
// The system's file manager, as the window asks it to show a folder. The
// window is given one, so that a test can stand in for the shell and see
// what would have been shown.
#include <string>

namespace tavi::ui {

class FileManager {
 public:
  virtual ~FileManager() = default;
  // Opens `folder` with `selected` (a file in it) selected; the folder alone
  // when `selected` is empty or no longer there.
  virtual void ShowFolder(const std::wstring& folder, const std::wstring& selected) = 0;
};

// The shell's own file manager. The folder and the file go to it as shell
// items, never on a command line, so no name can change what is run.
class ShellFileManager : public FileManager {
 public:
  void ShowFolder(const std::wstring& folder, const std::wstring& selected) override;
};

}  // namespace tavi::ui

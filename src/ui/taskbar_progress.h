#pragma once
// The batch's progress on the window's taskbar button, through the shell's
// taskbar interface. The shell offers it once it has made the button; a shell
// without one (or without a taskbar) leaves every call here doing nothing.
#include <windows.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <optional>

#include "base/com_scope.h"

namespace tavi::ui {

class TaskbarProgress {
 public:
  // The message the shell sends a window once its taskbar button exists.
  static UINT ButtonCreatedMessage();

  // Gets the shell's interface for `window`'s button; false (and no progress
  // shown) when the shell has none. Called again after the shell restarts.
  bool Connect(HWND window);
  bool connected() const { return list_ != nullptr; }

  // `done` of `total`, in the error state once a file has failed, in the
  // paused state while the batch is paused.
  void Show(std::uint64_t done, std::uint64_t total, bool error, bool paused = false);
  void Clear();

 private:
  std::optional<ComScope> com_;
  Microsoft::WRL::ComPtr<ITaskbarList3> list_;
  HWND window_ = nullptr;
};

}  // namespace tavi::ui

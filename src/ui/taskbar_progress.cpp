/*
 * Holds the shell's taskbar interface between Connect and the progress calls, which do nothing
 * while there is none.
 */
#include "ui/taskbar_progress.h"

namespace tavi::ui {

UINT TaskbarProgress::ButtonCreatedMessage() { return RegisterWindowMessageW(L"TaskbarButtonCreated"); }

bool TaskbarProgress::Connect(HWND window) {
  // Dropped first, so that a failed reconnection leaves no interface from before.
  list_.Reset();
  window_ = window;
  // Made once and kept for later connections.
  if (!com_) com_.emplace();
  if (!com_->usable()) return false;
  Microsoft::WRL::ComPtr<ITaskbarList3> list;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&list)))) return false;
  if (FAILED(list->HrInit())) return false;
  // Stored only after HrInit succeeds, as the interface's other methods require it.
  list_ = list;
  return true;
}

void TaskbarProgress::Show(std::uint64_t done, std::uint64_t total, bool error, bool paused) {
  if (!list_) return;
  // The shell's calls fail harmlessly when the button has gone meanwhile.
  list_->SetProgressState(window_, paused ? TBPF_PAUSED : error ? TBPF_ERROR : TBPF_NORMAL);
  list_->SetProgressValue(window_, done, total);
}

void TaskbarProgress::Clear() {
  if (list_) list_->SetProgressState(window_, TBPF_NOPROGRESS);
}

}  // namespace tavi::ui

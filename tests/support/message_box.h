#pragma once
// Message boxes as a person sees them: found among one process's windows
// only (tests run side by side, each with boxes of its own), read once their
// controls are filled in, and answered by a button.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "wait.h"

namespace tavi::test {

struct MessageBoxInfo {
  HWND hwnd = nullptr;
  std::wstring caption;
  std::wstring text;
  bool hasIcon = false;
  std::vector<std::wstring> buttons;  // captions, in order
  std::vector<int> buttonIds;         // their command ids, in the same order
};

// A visible message box (dialog) of process `pid`, or nullptr.
HWND FindMessageBox(DWORD pid);
// What the box shows: its caption, text, icon and buttons.
MessageBoxInfo ReadMessageBox(HWND box);
// A message box of process `pid`, read once its buttons are there, if one
// appears within `timeout`.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, Duration timeout = kDefaultWait);
// Presses a button of the box and waits (bounded) until the box is gone.
bool AnswerMessageBox(const MessageBoxInfo& box, int buttonId);

// Answers every message box of this process with its first button while it
// lives, and keeps their texts: a box the test did not expect cannot hang it.
class BoxWatcher {
 public:
  BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;
  ~BoxWatcher();
  std::vector<std::wstring> texts() const;

 private:
  void Watch();

  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::wstring> texts_;
  std::thread thread_;
};

}  // namespace tavi::test

/*
 * Finds, reads and answers dialog boxes of a process through their window handles.
 * WaitForMessageBox polls for a box and returns a snapshot of it, and AnswerMessageBox posts a
 * button press to the handle in that snapshot. BoxWatcher repeats this pair on its own thread for
 * the current process and shares the texts it collects under a mutex.
 */
#include "message_box.h"

#include "uia.h"

namespace tavi::test {

HWND FindMessageBox(DWORD pid) { return FindTopLevelWindow(pid, L"#32770"); }

MessageBoxInfo ReadMessageBox(HWND box) {
  MessageBoxInfo info;
  info.hwnd = box;
  info.caption = TextOf(box);
  for (HWND child : ChildrenOf(box)) {
    const std::wstring cls = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (!(style & WS_VISIBLE)) continue;
    if (_wcsicmp(cls.c_str(), L"Static") == 0) {
      if ((style & SS_TYPEMASK) == SS_ICON) {
        info.hasIcon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
      } else if (TextOf(child).size() > info.text.size()) {
        // The longest visible text wins, so an empty or shorter label never replaces the message.
        info.text = TextOf(child);
      }
    } else if (_wcsicmp(cls.c_str(), L"Button") == 0) {
      info.buttons.push_back(TextOf(child));
      info.buttonIds.push_back(GetDlgCtrlID(child));
    }
  }
  return info;
}

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, Duration timeout) {
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = FindMessageBox(pid)) != nullptr; }, timeout)) return {};
  // Give the box a moment to fill in its controls.
  WaitUntil([&] { return !ReadMessageBox(box).buttons.empty(); }, 5s);
  return ReadMessageBox(box);
}

bool AnswerMessageBox(const MessageBoxInfo& box, int buttonId) {
  PostMessageW(box.hwnd, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
  // Gone before anyone looks for the next box.
  return WaitUntil([&] { return !IsWindow(box.hwnd); }, 10s);
}

BoxWatcher::BoxWatcher() : thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
  // Watch looks at the flag between rounds, so the join can last until an answer in progress is
  // finished.
  stop_ = true;
  thread_.join();
}

std::vector<std::wstring> BoxWatcher::texts() const {
  std::lock_guard lock(mutex_);
  return texts_;
}

void BoxWatcher::Watch() {
  while (!stop_) {
    const auto box = WaitForMessageBox(GetCurrentProcessId(), 50ms);
    if (!box) continue;
    {
      std::lock_guard lock(mutex_);
      texts_.push_back(box->text);
    }
    // buttonIds can be empty, because WaitForMessageBox returns the box even when its wait for
    // buttons runs out.
    AnswerMessageBox(*box, box->buttonIds.empty() ? IDOK : box->buttonIds.front());
  }
}

}  // namespace tavi::test

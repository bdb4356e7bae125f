// The encoder's console does not cover the window: started as a user starts
// the program (without a console of its own, so the encoder gets one), the
// console opens minimised, the window keeps the foreground, and the console
// can be restored to read FFmpeg's output.
#include <windows.h>
#include <tlhelp32.h>

#include <set>

#include "transcode_rig.h"

namespace tavi::test {
namespace {

// The encoder's process and those it started (under Wine its console host).
std::set<DWORD> ProcessFamily(DWORD root) {
  std::set<DWORD> family{root};
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return family;
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == root) family.insert(entry.th32ProcessID);
  CloseHandle(snapshot);
  return family;
}

struct ConsoleSearch {
  std::set<DWORD> family;
  HWND found = nullptr;
};

BOOL CALLBACK TakeWindowOfFamily(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ConsoleSearch*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (!IsWindowVisible(window) || !search.family.count(pid)) return TRUE;
  search.found = window;
  return FALSE;
}

// The visible top-level window of the encoder's console, or nullptr.
HWND ConsoleOf(DWORD encoder) {
  ConsoleSearch search{ProcessFamily(encoder)};
  EnumWindows(&TakeWindowOfFamily, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST(EncoderConsole, OpensMinimisedAndLeavesTheWindowInFront) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"clip.mp4");
  rig.program = std::make_unique<Program>(rig.exe.wstring(), rig.base.path().wstring(), L"", /*asFromExplorer=*/true);
  rig.window = rig.program->WaitForWindow();
  ASSERT_NE(rig.window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(rig.window));
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));

  HWND console = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const DWORD encoder : ProcessesOf(rig.Tool(L"ffmpeg64.exe").wstring()))
          if ((console = ConsoleOf(encoder)) != nullptr) return true;
        return false;
      },
      60s))
      << "no console window of the encoder";
  EXPECT_TRUE(IsIconic(console)) << "the console opened minimised";
  EXPECT_EQ(GetForegroundWindow(), rig.window) << "the window kept the foreground";
  ShowWindow(console, SW_RESTORE);
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(console) || !IsWindow(console); }, 5s)) << "it can be restored";

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  EXPECT_EQ(box->buttons, (std::vector<std::wstring>{L"OK", L"Open folder"}));
  AnswerMessageBox(*box, IDOK);
}

}  // namespace
}  // namespace tavi::test

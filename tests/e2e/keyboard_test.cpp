// The program driven by the keyboard alone, as a user without a mouse would:
// keys typed into its window in front reach the choices and START, with the
// stand-in emulator.
#include <initializer_list>
#include <iterator>
#include <vector>

#include "ini_text.h"
#include "transcode_rig.h"

namespace tavi::test {
namespace {

// Presses the keys together, in order, and lets them go in reverse, as typed
// into the foreground window.
void Type(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  const auto add = [&](WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  for (const WORD key : keys) add(key, 0);
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) add(*it, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The control that has the keyboard focus in `window`'s program.
HWND FocusIn(HWND window) {
  GUITHREADINFO info{sizeof info};
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

TEST(KeyboardRoad, ArrowsChooseEnterStartsNothingAndAltSStartsWithTheChoiceSaved) {
  TranscodeRig rig("[RESOLUTION]\r\ncapture=8\r\n[CODEC]\r\ncapture=0\r\n");
  ASSERT_TRUE(rig.ready);
  rig.base.CopyProgram(L"UNREAL\\Unreal.exe", L"Unreal.exe");
  rig.base.WriteFile(L"UNREAL\\Unreal.ini", "[STANDIN]\r\nLog=standin.log\r\n");
  const HWND window = rig.Start();
  ASSERT_NE(window, nullptr);
  const auto emulator = [&] { return FindWindowOfProgramIn(rig.base.path().wstring(), L"UnrealStandin"); };
  const HWND chosen = FindInGroup(window, L"Resolution for capture", L"3600*2880 (!)");
  const HWND next = FindInGroup(window, L"Resolution for capture", L"4320*3456");
  ASSERT_TRUE(IsChecked(chosen));
  SetForegroundWindow(window);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 10s)) << "the window is in front";

  Type({VK_MENU, 'L'});
  ASSERT_TRUE(WaitUntil([&] { return FocusIn(window) == chosen; }, 10s)) << "Alt+L comes to the chosen resolution";
  Type({VK_RETURN});
  Type({VK_DOWN});
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(next); }, 10s)) << "Down chooses the next resolution";
  EXPECT_FALSE(IsChecked(chosen));
  EXPECT_EQ(FocusIn(window), next);
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Codec for capture", L"H.265 (CPU)")))
      << "as a click does, 4320*3456 moves H.264 to H.265";
  EXPECT_EQ(emulator(), nullptr) << "Enter on a choice starts nothing";
  EXPECT_TRUE(IsWindowVisible(window));

  Type({VK_MENU, 'S'});
  ASSERT_TRUE(WaitUntil([&] { return emulator() != nullptr; }, 60s)) << "Alt+S presses START";
  const auto settings = ReadIniEntries(rig.base / L"tavimorunder.ini");
  EXPECT_EQ(IniValue(settings, "RESOLUTION", "capture"), "9") << "the choice made by the keys is saved";
  EXPECT_EQ(IniValue(settings, "CODEC", "capture"), "1");

  PostMessageW(emulator(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 60s)) << "shown again afterwards";
}

}  // namespace
}  // namespace tavi::test

// Alt+F4 typed while an encode runs, as a person closes the window: the
// program ends once the running file is done, and starts no further file.
#include <gtest/gtest.h>

#include "transcode_rig.h"

namespace tavi::test {
namespace {

void PressAltF4() {
  INPUT keys[4] = {};
  for (auto& key : keys) key.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_MENU;
  keys[1].ki.wVk = VK_F4;
  keys[2].ki.wVk = VK_F4;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = VK_MENU;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
}

TEST(CloseByKeyboard, AltF4DuringAnEncodeEndsTheProgramAfterTheRunningFile) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"first.mp4");
  rig.AddClip(L"clip_3s.mp4", L"second.mp4");
  // Started as a user starts it, so the encoder gets a console of its own.
  rig.program = std::make_unique<Program>(rig.exe.wstring(), rig.base.path().wstring(), L"", /*asFromExplorer=*/true);
  rig.window = rig.program->WaitForWindow();
  ASSERT_NE(rig.window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(rig.window));
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  ASSERT_TRUE(rig.WaitUntilEncoding(L"first"));

  // The keys go where a person's would: to the window in front, which the
  // encoder's console must not have taken.
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == rig.window; }, 5s));
  PressAltF4();
  DWORD code = 99;
  ASSERT_TRUE(rig.program->WaitForExit(120s, &code)) << "the program ends once the running encode is done";
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(rig.Outputs(L"first_07\\.04\\.2023_14-05-08_Uptime_[0-9]+sec\\.mp4").size(), 1u)
      << "the running encode finished and got its final name";
  EXPECT_TRUE(rig.Outputs(L"second_.*").empty()) << "no further file is started";
}

}  // namespace
}  // namespace tavi::test

// The batch's encoder leaves the computer usable: below normal priority
// unless the settings file asks for normal, read off the running FFmpeg.
#include "transcode_rig.h"

namespace tavi::test {
namespace {

struct PriorityCase {
  const char* name;
  std::string settingsLine;  // added to [TRANSCODE]
  DWORD expected;
};

class EncoderPriority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(EncoderPriority, TheRunningEncoderHasThePriorityTheSettingsAskFor) {
  const std::string settings = QuickSettings(/*fade=*/false, /*pad=*/false) + GetParam().settingsLine;
  TranscodeRig rig(settings);
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"clip.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));

  // Read while it encodes, once its output has appeared: the encoder is
  // created suspended and gets its priority before it is let run, so an
  // earlier look may see it still at the priority it was created with. The
  // start-up's test encodes have ended by now.
  ASSERT_TRUE(rig.WaitUntilEncoding(L"clip")) << "no output appeared";
  const std::wstring encoder = rig.Tool(L"ffmpeg64.exe").wstring();
  DWORD priority = 0;
  EXPECT_TRUE(WaitUntil(
      [&] {
        for (const DWORD pid : ProcessesOf(encoder)) {
          const std::unique_ptr<void, decltype(&CloseHandle)> process(
              OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid), &CloseHandle);
          if (process && (priority = GetPriorityClass(process.get())) != 0) return true;
        }
        return false;
      },
      120s))
      << "no encoder seen running";
  EXPECT_EQ(priority, GetParam().expected);

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.base.ReadFile(L"tavimorunder.ini").find("priority=") != std::string::npos,
            !GetParam().settingsLine.empty())
      << "the setting is read, never written";
}

INSTANTIATE_TEST_SUITE_P(Settings, EncoderPriority,
                         ::testing::Values(PriorityCase{"Missing", "", BELOW_NORMAL_PRIORITY_CLASS},
                                           PriorityCase{"Normal", "priority=normal\r\n", NORMAL_PRIORITY_CLASS}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavi::test

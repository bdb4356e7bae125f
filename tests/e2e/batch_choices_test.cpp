// The two choices beside the Transcode button with the real FFmpeg: a batch
// that leaves out the captures transcoded already, and one that puts the
// computer to sleep or shuts it down when it is done.
#include <fstream>

#include "transcode_rig.h"

namespace tavi::test {
namespace {

constexpr wchar_t kAllTranscoded[] =
    L"Every capture has already been transcoded. Uncheck \"Skip captures already transcoded\" to transcode them "
    L"again.";

TEST(SkipTranscoded, ALaterBatchTranscodesOnlyNewOrReplacedCapturesAndSaysHowManyItSkipped) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false) + "skip_transcoded=1\r\n");
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"one.mp4");
  rig.AddClip(L"clip_3s.mp4", L"two.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  EXPECT_TRUE(IsChecked(FindControl(rig.window, L"Skip captures already transcoded")));
  auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!") << "nothing was transcoded before";
  AnswerMessageBox(*box, IDOK);

  // A capture made in between, and one replaced by a new file of the same
  // name and size, written later.
  rig.AddClip(L"clip_3s.mp4", L"three.mp4");
  rig.AddClip(L"clip_3s.mp4", L"two.mp4", 2024, 5, 6, 7, 8, 10);
  const HWND list = FindControl(rig.window, L"", L"ListBox");  // the hidden list of captures
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }, 10s)) << "the scan sees three";
  box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!\n\n1 capture already transcoded was skipped.");
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.Outputs(L"one_.*\\.mp4").size(), 1u) << "the capture transcoded before is left out";
  EXPECT_EQ(rig.Outputs(L"two_06\\.05\\.2024_07-08-10_Uptime_[0-9]+sec\\.mp4").size(), 1u)
      << "the replaced capture counts as new";
  EXPECT_EQ(rig.Outputs(L"three_07\\.04\\.2023_14-05-08_Uptime_[0-9]+sec\\.mp4").size(), 1u);

  // Every capture transcoded: a press says so and starts nothing.
  const std::vector<std::wstring> before = rig.base.List(L"transcode_video");
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  box = rig.program->WaitForMessageBox(30s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, kAllTranscoded);
  EXPECT_TRUE(box->hasIcon);
  EXPECT_EQ(CaptionOf(rig.TranscodeButton()), L"Transcode captured video") << "no batch started";
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.base.List(L"transcode_video"), before);
  EXPECT_NE(rig.base.ReadFile(L"tavimorunder.ini").find("skip_transcoded=1"), std::string::npos);
}

// The program built with a power control that writes down what it would ask
// of the system, its countdown a tenth of a second a step.
TEST(WhenDone, TheCountdownBoxCancelsOrEndsInTheChosenActionWithTheClosingTextInAFile) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false), {}, L"tavi_program_recording_power.exe");
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"clip.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const HWND choice = FindControl(rig.window, L"Do nothing", L"ComboBox");
  ASSERT_NE(choice, nullptr) << "\"Do nothing\" at the start";
  const struct {
    int item;
    std::wstring says;
    std::string askedBefore, askedAfter;  // the notes of power_actions.txt
  } cases[] = {{1, L"go to sleep", "", "sleep\n"}, {2, L"shut down", "sleep\n", "sleep\nshut down\n"}};
  for (const auto& c : cases) {
    SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(c.item), 0);
    const std::wregex countdown(L"The transcode batch is done\\. The computer will " + c.says +
                                L" in ([0-9]+) seconds?\\.");
    const auto secondsLeft = [&](const std::wstring& text) {
      std::wsmatch match;
      return std::regex_match(text, match, countdown) ? std::stoi(match[1].str()) : -1;
    };

    // Cancelled: nothing is asked of the system, and the closing box follows.
    auto box = rig.RunBatch();
    ASSERT_TRUE(box.has_value());
    const int first = secondsLeft(box->text);
    EXPECT_GT(first, 0) << "the countdown box: " << fs::path(box->text).string();
    EXPECT_LE(first, 60);
    EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"Cancel"});
    EXPECT_TRUE(WaitUntil([&] { return secondsLeft(ReadMessageBox(box->hwnd).text) < first; }, 10s))
        << "it counts down";
    ASSERT_TRUE(AnswerMessageBox(*box, IDCANCEL));
    box = rig.program->WaitForMessageBox(10s);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"Render is FINISHED!!!");
    AnswerMessageBox(*box, IDOK);
    EXPECT_EQ(rig.base.ReadFile(L"power_actions.txt"), c.askedBefore) << "nothing asked after a Cancel";

    // Run out: the action is asked for, and the closing text goes to a file.
    box = rig.RunBatch();
    ASSERT_TRUE(box.has_value());
    EXPECT_GT(secondsLeft(box->text), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box->hwnd); }, 30s)) << "the countdown runs out";
    EXPECT_TRUE(WaitUntil([&] { return rig.base.ReadFile(L"power_actions.txt") == c.askedAfter; }, 10s))
        << "asked so far: " << rig.base.ReadFile(L"power_actions.txt");
    EXPECT_TRUE(rig.program->NoMessageBoxWithin(2s)) << "no closing box when the action runs";
  }
  const std::vector<std::wstring> texts =
      rig.Outputs(L"Transcode batch [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}_[0-9]{2}-[0-9]{2}-[0-9]{2}( \\([0-9]+\\))?\\.txt");
  ASSERT_EQ(texts.size(), 2u) << "one text file for each batch that ended in an action";
  for (const std::wstring& text : texts)
    EXPECT_EQ(rig.base.ReadFile(fs::path(L"transcode_video") / text), "\xEF\xBB\xBFRender is FINISHED!!!\r\n");
  const std::string settings = rig.base.ReadFile(L"tavimorunder.ini");
  EXPECT_EQ(settings.find("Sleep"), std::string::npos) << "the choice is never stored";
  EXPECT_EQ(settings.find("Shut"), std::string::npos) << "the choice is never stored";
}

}  // namespace
}  // namespace tavi::test

// The choices beside the Transcode button on the window: the tooltip that
// says every capture has been transcoded, and the countdown box before the
// computer sleeps or shuts down.
#include <atomic>

#include "message_box.h"
#include "transcode/transcoded_captures.h"
#include "transcode/windows_transcode_platform.h"
#include "uia.h"
#include "ui/countdown_box.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

class SkipTranscodedTooltip : public WindowFixture {
 protected:
  void SetUp() override {}  // the folders are laid out first
  // A capture in capture_video, and its output recorded as made from it.
  void AddTranscodedCapture(const std::wstring& name) {
    base_.WriteFile(fs::path(L"capture_video") / name, "a capture");
    base_.WriteFile(fs::path(L"transcode_video") / (name + L".out.mp4"), "a video");
    WindowsTranscodePlatform platform;
    const std::wstring transcodeDir = (base_ / L"transcode_video").wstring();
    const std::optional<FileStamp> stamp = platform.StampOf((base_ / L"capture_video" / name).wstring());
    ASSERT_TRUE(stamp.has_value());
    RecordTranscoded(transcodeDir, {name, *stamp, name + L".out.mp4"}, platform);
  }
};

TEST_F(SkipTranscodedTooltip, TheTranscodeButtonSaysSoWhileEveryCaptureWouldBeSkipped) {
  base_.MakeDirs(L"transcode_video");
  AddTranscodedCapture(L"a.mp4");
  AddTranscodedCapture(L"b.avi");
  Start("[TRANSCODE]\r\nskip_transcoded=1\r\n");
  EXPECT_TRUE(transcode().skip_transcoded().checked()) << "stored in the settings file";
  EXPECT_EQ(transcode().button_tooltip(), ui::kAllTranscodedText);
  EXPECT_TRUE(IsWindowEnabled(transcode().button().hwnd())) << "a press says why nothing starts";

  ASSERT_TRUE(Click(transcode().skip_transcoded().hwnd()));
  EXPECT_EQ(transcode().button_tooltip(), L"") << "unchecked, a press transcodes every capture again";
  ASSERT_TRUE(Click(transcode().skip_transcoded().hwnd()));
  EXPECT_EQ(transcode().button_tooltip(), ui::kAllTranscodedText);

  base_.WriteFile(L"capture_video\\c.mp4", "a new capture");
  w().ScanCaptureFolder();
  EXPECT_EQ(transcode().button_tooltip(), L"") << "a new capture waits";
}

// The box counts down at the given pace and ends by itself, or by Cancel.
TEST(CountdownBox, RunsOutOrIsCancelled) {
  std::vector<int> shown;
  const ui::Countdown countdown{L"Tavitest", 3, 10, [&](int left) {
                                  shown.push_back(left);
                                  return L"Done in " + std::to_wstring(left) + L" s.";
                                }};
  EXPECT_TRUE(ui::RunCountdownBox(nullptr, countdown)) << "the count ran out";
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 3);
  EXPECT_EQ(shown.back(), 1);
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));

  // A slow count, and a person who presses Cancel.
  std::atomic<bool> answered{false};
  MessageBoxInfo seen;
  std::thread person([&] {
    if (auto box = WaitForMessageBox(GetCurrentProcessId(), 10s)) {
      seen = *box;
      answered = AnswerMessageBox(*box, IDCANCEL);
    }
  });
  const bool ranOut = ui::RunCountdownBox(nullptr, {L"Tavitest", 60, 1000, countdown.text});
  person.join();
  EXPECT_FALSE(ranOut);
  EXPECT_TRUE(answered);
  EXPECT_EQ(seen.caption, L"Tavitest");
  EXPECT_EQ(seen.text, L"Done in 60 s.");
  EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"Cancel"});
}

}  // namespace
}  // namespace tavi::test

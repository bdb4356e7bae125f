// The MCI player on a short MP3: what the music relies on from it. These
// tests need a wave-out device (the test run's sound server).
#include <gtest/gtest.h>

#include "base/app_error.h"
#include "music_test_support.h"
#include "presentation/music_player.h"
#include "uia.h"

namespace tavi::test {
namespace {

struct Report {
  WPARAM result;
  long position;
};

class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(waveOutGetNumDevs(), 0u) << "needs a sound server (scripts/test.sh starts one)";
    ASSERT_TRUE(std::filesystem::exists(ToneFixture()));
  }

  // Opens the tone, copied to `name` in the base folder.
  MusicPlayer& Open(const std::wstring& name = L"tone.mp3", bool notifyOpen = false) {
    const auto path = base_ / name;
    std::filesystem::copy_file(ToneFixture(), path, std::filesystem::copy_options::overwrite_existing);
    player_ = std::make_unique<MusicPlayer>(path.wstring(), reports_.hwnd(), notifyOpen);
    return *player_;
  }

  // Dispatches messages until `count` reports have come, at most `timeout`.
  bool WaitForReports(size_t count, Duration timeout = 10s) {
    return WaitUntil([&] { return seen_.size() >= count; }, timeout);
  }

  BaseFolder base_;
  std::vector<Report> seen_;
  ReportWindow reports_{[this](WPARAM result) {
    player_->OnReport(result);  // as the window does
    seen_.push_back({result, player_->Position()});
  }};
  std::unique_ptr<MusicPlayer> player_;
};

TEST_F(MusicPlayerTest, OpensAPathWithBlanksAndAccentsStoppedAtTheStart) {
  MusicPlayer& player = Open(L"Tön und Takt 1.mp3");
  EXPECT_NEAR(player.Length(), 2500, 100);
  EXPECT_EQ(player.Position(), 0);
  EXPECT_EQ(player.Mode(), L"stopped");
  EXPECT_EQ(OpenMciDevices(), L"1");
  player_.reset();
  EXPECT_EQ(OpenMciDevices(), L"0") << "the device is closed with the player";
}

TEST_F(MusicPlayerTest, FailedOpenCarriesMciMessage) {
  const auto path = base_ / L"not music.mp3";
  base_.WriteFile(L"not music.mp3", "plain text, no frames");
  wchar_t expected[256] = {};
  const MCIERROR error =
      mciSendStringW((L"open \"" + path.wstring() + L"\" type mpegvideo alias probe").c_str(), nullptr, 0, nullptr);
  if (!error) mciSendStringW(L"close probe", nullptr, 0, nullptr);
  ASSERT_NE(error, 0u) << "MCI opened a text file";
  mciGetErrorStringW(error, expected, static_cast<UINT>(std::size(expected)));
  for (const std::wstring& bad : {path.wstring(), (base_ / L"missing.mp3").wstring()}) {
    try {
      MusicPlayer player(bad, reports_.hwnd());
      ADD_FAILURE() << "opened " << bad.size();
    } catch (const AppError& e) {
      if (bad == path.wstring()) {
        EXPECT_EQ(e.message(), expected);
      }
      EXPECT_FALSE(e.message().empty());
    }
  }
  EXPECT_THROW(MusicPlayer(base_.path().wstring() + L"\\a\" type waveaudio", reports_.hwnd()), AppError)
      << "a quote would end the file name inside the command";
  EXPECT_EQ(OpenMciDevices(), L"0");
}

TEST_F(MusicPlayerTest, PlayRunsToTheEndPositionAndReportsSuccessThere) {
  MusicPlayer& player = Open();
  player.SetEndPos(1000);
  player.Play();
  PumpMessagesFor(200ms);
  EXPECT_EQ(player.Mode(), L"playing");
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(seen_[0].result, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  EXPECT_GE(seen_[0].position, 1000);
  EXPECT_LT(seen_[0].position, 1300);
  EXPECT_EQ(player.EndPos(), 1000) << "stays readable";
  EXPECT_EQ(player.Mode(), L"stopped");
}

TEST_F(MusicPlayerTest, StopKeepsThePositionAndPlayContinuesFromIt) {
  MusicPlayer& player = Open();
  player.Play();
  PumpMessagesFor(800ms);
  player.Stop();
  const long stoppedAt = player.Position();
  EXPECT_GT(stoppedAt, 300);
  EXPECT_EQ(player.Mode(), L"stopped");
  EXPECT_EQ(OpenMciDevices(), L"0") << "a stopped player holds no device";
  PumpMessagesFor(300ms);
  EXPECT_EQ(player.Position(), stoppedAt);
  player.Play();
  EXPECT_EQ(OpenMciDevices(), L"1");
  // The first position that differs: on a busy machine the device may take
  // longer than usual to start, and a player that began again from the start
  // shows a smaller one.
  ASSERT_TRUE(WaitUntil([&] { return player.Position() != stoppedAt; }, 10s)) << "it plays again";
  EXPECT_GT(player.Position(), stoppedAt) << "continues, not from the start";
  EXPECT_LT(player.Position(), stoppedAt + 1000);
}

TEST_F(MusicPlayerTest, PlayAtTheEndStartsFromTheBeginning) {
  MusicPlayer& player = Open();
  player.Play();
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(seen_[0].result, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  EXPECT_GE(player.Position(), player.Length());
  player.Play();
  PumpMessagesFor(300ms);
  EXPECT_EQ(player.Mode(), L"playing");
  EXPECT_LT(player.Position(), 1000);
}

TEST_F(MusicPlayerTest, ReportsOfOpenMoveAndStopStandShortOfTheEnd) {
  MusicPlayer& player = Open(L"tone.mp3", /*notifyOpen=*/true);
  player.SetEndPos(player.Length());
  player.SetPosition(700, /*notify=*/true);
  player.Stop(/*notify=*/true);
  // Wine's device does not report stops; the open and the move do.
  ASSERT_TRUE(WaitForReports(2));
  PumpMessagesFor(500ms);
  for (const Report& report : seen_) {
    EXPECT_EQ(report.result, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_LT(report.position, player.EndPos());
  }
  EXPECT_EQ(player.Position(), 700);
  EXPECT_EQ(player.Mode(), L"stopped");
  player.Play();
  PumpMessagesFor(300ms);
  EXPECT_GT(player.Position(), 700) << "a play goes on from the position moved to";
  EXPECT_LT(player.Position(), 1500);
}

TEST_F(MusicPlayerTest, EarlierReportArrivingDuringAPlayDoesNotEndIt) {
  MusicPlayer& player = Open(L"tone.mp3", /*notifyOpen=*/true);
  player.Play();  // the open's report is still queued
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_LT(seen_[0].position, 1000) << "the open's report stands for no end of the play";
  PumpMessagesFor(300ms);
  EXPECT_EQ(player.Mode(), L"playing");
  // On a busy machine the device may take longer than usual to start.
  EXPECT_TRUE(WaitUntil([&] { return player.Position() > 300; }, 10s)) << "it plays on: " << player.Position();
}

}  // namespace
}  // namespace tavi::test

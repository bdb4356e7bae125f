// The music as the window plays it: the file written at start-up, the player
// set up behind the mute box, the loop, and what start-up does when the file
// cannot be written. Levels are measured on what the sound server played.
#include <gtest/gtest.h>

#include <iostream>

#include "ini_text.h"
#include "music_test_support.h"
#include "sound_recorder.h"
#include "tools/folder_layout.h"
#include "ui/main_window.h"
#include "uia.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

std::string MusicSetting(const BaseFolder& base) {
  return IniValue(ReadIniEntries(base / L"tavimorunder.ini"), "GENERAL", "music");
}

// The main window, started by each test (Start) once its files are laid
// out; any box it opens is answered.
class MusicWindowFixture : public WindowFixture {
 protected:
  void SetUp() override {}
  std::filesystem::path MusicFile() const { return base_ / kMusicFileName; }
  // Toggles "Music mute" as the user does.
  void ClickMute() { ASSERT_TRUE(Click(presentation().mute_box().hwnd())); }

  BoxWatcher boxes_;
};

// --- With the sound server ---------------------------------------------------

class MusicWindow : public MusicWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(waveOutGetNumDevs(), 0u) << "needs a sound server (scripts/test.sh starts one)";
    ASSERT_TRUE(recorder_.error().empty()) << std::string(recorder_.error().begin(), recorder_.error().end());
    MusicWindowFixture::SetUp();
  }
  // Level of what sounded from `from` + `skip` for `span`; the skip covers the
  // time the sound path needs to start or stop.
  double Level(Clock::time_point from, Duration skip = 600ms, Duration span = 1000ms) {
    const auto level = recorder_.LevelDb(from + skip, from + skip + span);
    EXPECT_TRUE(level.has_value()) << "the recording did not reach that far";
    return level.value_or(0.0);
  }

  // Toggles "Music mute" off and checks that the music plays from `from` (ms
  // into the track) on: from the start, or from where the mute stopped it.
  double UnmuteAndHearFrom(long from) {
    ClickMute();
    const auto unmuted = Clock::now();
    EXPECT_EQ(MusicSetting(base_), "0");
    PumpMessagesFor(500ms);
    EXPECT_EQ(presentation().music().player()->Mode(), L"playing");
    const long position = presentation().music().player()->Position();
    if (from > 0) {
      EXPECT_GT(position, from) << "not from the start";
    }
    EXPECT_LT(position, from + 1500);
    const double playing = Level(unmuted);
    EXPECT_GT(playing, kAudibleDb);
    return playing;
  }

  SoundRecorder recorder_;
};

TEST_F(MusicWindow, StartUpWritesTheFileAndPlaysFromTheStart) {
  const auto started = Clock::now();
  Start();
  ASSERT_NE(presentation().music().player(), nullptr);
  EXPECT_EQ(base_.ReadFile(kMusicFileName), ResourceBytes(L"music", L"MP3"));
  PumpMessagesFor(500ms);
  EXPECT_EQ(presentation().music().player()->Mode(), L"playing");
  EXPECT_LT(presentation().music().player()->Position(), 1500);
  EXPECT_GT(presentation().music().player()->EndPos(), 60000) << "the set-up ends the first play at the track's end";
  const double level = Level(started, 1000ms);
  EXPECT_GT(level, kAudibleDb);
  std::cout << "music after start-up: " << level << " dB\n";
  EXPECT_TRUE(boxes_.texts().empty());
}

// Started muted, the player is opened all the same, so unmuting plays at
// once from the start; the open's report, and a move's, start nothing. Muted
// later, it stops where it is, and unmuting goes on from that point. Muted,
// the program holds no sound device; every toggle is stored at once.
TEST_F(MusicWindow, MuteStopsTheMusicAndUnmuteGoesOnFromWhereItStopped) {
  const auto started = Clock::now();
  Start("[GENERAL]\r\nmusic=1\r\n");
  EXPECT_TRUE(presentation().mute_box().checked());
  ASSERT_NE(presentation().music().player(), nullptr);
  PumpMessagesFor(1s);
  presentation().music().player()->SetPosition(0, /*notify=*/true);
  PumpMessagesFor(1s);
  EXPECT_EQ(presentation().music().player()->Mode(), L"stopped");
  EXPECT_EQ(presentation().music().player()->Position(), 0);
  EXPECT_EQ(OpenMciDevices(), L"0") << "muted from the start, the program holds no sound device";
  const double silentAtStart = Level(started, 300ms, 1700ms);
  EXPECT_LT(silentAtStart, kSilentDb);
  const double playingFromStart = UnmuteAndHearFrom(0);

  PumpMessagesFor(2s);
  ClickMute();
  const auto muted = Clock::now();
  EXPECT_EQ(MusicSetting(base_), "1") << "stored at once";
  EXPECT_EQ(presentation().music().player()->Mode(), L"stopped");
  EXPECT_EQ(OpenMciDevices(), L"0") << "muted, the program holds no sound device";
  const long stoppedAt = presentation().music().player()->Position();
  EXPECT_GT(stoppedAt, 1000);
  PumpMessagesFor(1800ms);
  EXPECT_EQ(presentation().music().player()->Position(), stoppedAt);
  const double silent = Level(muted);
  EXPECT_LT(silent, kSilentDb);
  const double playing = UnmuteAndHearFrom(stoppedAt);
  std::cout << "started muted: " << silentAtStart << " dB, unmuted: " << playingFromStart << " dB; muted: " << silent
            << " dB, unmuted: " << playing << " dB\n";
  EXPECT_TRUE(boxes_.texts().empty());
}

// An error that ends a batch brings the music back before its box opens.
TEST_F(MusicWindow, ErrorEndingABatchBringsTheMusicBack) {
  base_.WriteFile(L"capture_video\\clip.mp4", "no probe will measure this");
  Start("[TRANSCODE]\r\nfade=1\r\n");  // the fade-out needs the duration probe, which is missing
  w().ScanCaptureFolder();
  ASSERT_EQ(transcode().captured_video_list().count(), 1);
  PumpMessagesFor(1s);
  ASSERT_TRUE(Click(transcode().button().hwnd()));
  ASSERT_TRUE(WaitUntil([&] { return !w().long_job_running() && !boxes_.texts().empty(); }));
  const auto ended = Clock::now();
  EXPECT_EQ(boxes_.texts(), std::vector<std::wstring>{L"Could not execute command line!"});
  EXPECT_EQ(presentation().music().player()->Mode(), L"playing");
  EXPECT_EQ(presentation().music().completion_sounds_requested(), 0);
  EXPECT_GT(Level(ended, 300ms), kAudibleDb);
}

// The window's loop on a 2.5 s tone: each time the track reaches its end it
// starts again from the beginning. The silence at a restart is only the time
// the device needs to start playing again (about a quarter second under Wine).
TEST_F(MusicWindow, TrackStartsAgainFromTheBeginningAtItsEnd) {
  Start("[GENERAL]\r\nmusic=1\r\n");
  const auto tone = base_ / L"tone.mp3";
  std::filesystem::copy_file(ToneFixture(), tone);
  // The tone takes the music's place behind the box, set up as start-up does.
  presentation().music().Open(tone.wstring(), w().hwnd());
  const long length = presentation().music().player()->Length();
  ClickMute();
  const auto started = Clock::now();

  int restarts = 0;
  long last = 0;
  long longestStep = 0;  // the largest backward jump that was not a restart
  WaitUntil(
      [&] {
        const long now = presentation().music().player()->Position();
        if (now + length / 2 < last) ++restarts;
        else longestStep = std::max(longestStep, last - now);
        last = now;
        return false;
      },
      4 * std::chrono::milliseconds(length) + 800ms);
  const auto ended = Clock::now();
  EXPECT_GE(restarts, 3) << "the track restarts at each end";
  EXPECT_LE(restarts, 4);
  EXPECT_LE(longestStep, 50) << "between restarts the position only grows (the device may overshoot the end a little)";
  const auto quiet = recorder_.LongestQuietRun(started + 800ms, ended - 300ms, kSilentDb);
  ASSERT_TRUE(quiet.has_value());
  EXPECT_LT(quiet->count(), 400) << "longest silence at a restart, ms";
  std::cout << "restarts: " << restarts << ", longest silence: " << quiet->count() << " ms, level: "
            << Level(started, 800ms, 4 * std::chrono::milliseconds(length) - 1200ms) << " dB\n";
}

// --- The music file --------------------------------------------------------

struct ExistingFileCase {
  const char* name;
  // The length of a file of other bytes, 0 for the resource's own bytes;
  // made in the test, not when the program starts: every run of the test
  // program would copy it a few times.
  size_t otherLength;
};

void PrintTo(const ExistingFileCase& c, std::ostream* out) { *out << c.name; }

class ExistingMusicFile : public MusicWindowFixture, public ::testing::WithParamInterface<ExistingFileCase> {};

TEST_P(ExistingMusicFile, IsReplacedAtStartUp) {
  const std::string resource = ResourceBytes(L"music", L"MP3");
  base_.WriteFile(kMusicFileName, GetParam().otherLength ? std::string(GetParam().otherLength, 'x') : resource);
  ASSERT_TRUE(SetLocalWriteTime(MusicFile().wstring(), 2001, 2, 3, 4, 5, 6));
  Start("[GENERAL]\r\nmusic=1\r\n");
  EXPECT_EQ(base_.ReadFile(kMusicFileName), resource);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(MusicFile().c_str(), GetFileExInfoStandard, &data));
  SYSTEMTIME written{};
  FileTimeToSystemTime(&data.ftLastWriteTime, &written);
  EXPECT_GT(written.wYear, 2001) << "written again, not left alone";
  EXPECT_TRUE(boxes_.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingMusicFile,
    ::testing::Values(ExistingFileCase{"Identical", 0},
                      // Longer than the music: nothing of it may stay behind.
                      ExistingFileCase{"LongerOther", 6'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

// A music file that cannot be written ends start-up there: the error box
// names it and the system's reason, no player is opened, and the music steps
// that follow are skipped without a further error. (A read-only file is no
// case here: Wine run as root writes it all the same.)
using UnwritableMusicFile = MusicWindowFixture;

TEST_F(UnwritableMusicFile, HeldOpenByAnotherProgramEndsStartUpWithTheSystemsReason) {
  base_.WriteFile(kMusicFileName, "kept");
  const HANDLE held = CreateFileW(MusicFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Start();
  CloseHandle(held);
  ASSERT_TRUE(WaitUntil([&] { return !boxes_.texts().empty(); }, 10s));
  EXPECT_EQ(boxes_.texts()[0], L"Cannot create file \"" + MusicFile().wstring() + L"\". " +
                                   SystemReason(ERROR_SHARING_VIOLATION) + L".");
  EXPECT_EQ(presentation().music().player(), nullptr);
  EXPECT_FALSE(presentation().intro_timer().enabled()) << "the rest of start-up did not run";
  EXPECT_EQ(presentation().intro(), nullptr);
  presentation().intro_view().Tick();  // a tick before the intro pictures exist does nothing
  EXPECT_EQ(base_.ReadFile(kMusicFileName), "kept");
  ClickMute();
  EXPECT_EQ(MusicSetting(base_), "1");
  ClickMute();
  PumpMessagesFor(300ms);
  EXPECT_EQ(boxes_.texts().size(), 1u) << "the showing and the mute box raised no error";
  EXPECT_EQ(OpenMciDevices(), L"0");
}

// --- Without a wave-out device (a test run of their own) ------------------

class MusicWithoutSoundDevice : public MusicWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(waveOutGetNumDevs(), 0u) << "this run must find no sound server";
    MusicWindowFixture::SetUp();
  }
};

TEST_F(MusicWithoutSoundDevice, StartUpWritesTheFileButOpensNoPlayer) {
  Start();
  EXPECT_EQ(base_.ReadFile(kMusicFileName), ResourceBytes(L"music", L"MP3"));
  EXPECT_EQ(presentation().music().player(), nullptr);
  EXPECT_EQ(OpenMciDevices(), L"0");
  EXPECT_TRUE(presentation().intro_timer().enabled()) << "start-up ran to its end";
  PumpMessagesFor(500ms);
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST_F(MusicWithoutSoundDevice, MuteBoxIsStillStoredAtOnce) {
  Start();
  ClickMute();
  EXPECT_EQ(MusicSetting(base_), "1");
  ClickMute();
  EXPECT_EQ(MusicSetting(base_), "0");
  EXPECT_EQ(OpenMciDevices(), L"0");
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST_F(MusicWithoutSoundDevice, CompletionSoundIsStillRequested) {
  Start();
  // An empty capture folder leaves the button disabled; the batch of nothing
  // behind it still ends as every batch does.
  transcode().button().set_enabled(true);
  ASSERT_TRUE(Click(transcode().button().hwnd()));
  ASSERT_TRUE(WaitUntil([&] { return !w().long_job_running() && !boxes_.texts().empty(); }));
  EXPECT_EQ(presentation().music().completion_sounds_requested(), 1);
  EXPECT_EQ(boxes_.texts(), std::vector<std::wstring>{L"Render is FINISHED!!!"});
}

}  // namespace
}  // namespace tavi::test

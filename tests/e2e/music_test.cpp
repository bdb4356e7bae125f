// The music and the completion sound of the real program, heard through the
// sound server: what it plays at start-up, under the mute box, around a
// transcode batch and around an emulator session.
#include <iostream>

#include "ini_text.h"
#include "sound_recorder.h"
#include "transcode_rig.h"

namespace tavi::test {
namespace {

// The level of what sounded over [from, to] of the recording.
double LevelDb(const SoundRecorder& recorder, Clock::time_point from, Clock::time_point to) {
  const auto level = recorder.LevelDb(from, to);
  EXPECT_TRUE(level.has_value()) << "the recording did not reach that far: " << recorder.Progress();
  return level.value_or(0.0);
}

class MusicAndSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(recorder_.error().empty()) << "needs a sound server (scripts/test.sh starts one)";
  }
  SoundRecorder recorder_;
};

TEST_F(MusicAndSound, StartUpPlaysTheMusicAndTheMuteBoxSilencesIt) {
  TranscodeRig rig("");
  const HWND window = rig.Start();
  ASSERT_NE(window, nullptr);
  const auto shown = Clock::now();  // 1.5 s after the window appeared
  const HWND mute = FindControl(window, L"Music mute");
  const double playing = LevelDb(recorder_, shown - 500ms, shown + 500ms);
  EXPECT_GT(playing, kAudibleDb) << "music after start-up";

  ASSERT_TRUE(Click(mute));
  const auto muted = Clock::now();
  EXPECT_EQ(IniValue(ReadIniEntries(rig.base / L"tavimorunder.ini"), "GENERAL", "music"), "1");
  const double silent = LevelDb(recorder_, muted + 600ms, muted + 1600ms);
  EXPECT_LT(silent, kSilentDb);

  ASSERT_TRUE(Click(mute));
  const auto unmuted = Clock::now();
  const double back = LevelDb(recorder_, unmuted + 800ms, unmuted + 1800ms);
  EXPECT_GT(back, kAudibleDb);
  std::cout << "start-up: " << playing << " dB, muted: " << silent << " dB, unmuted: " << back << " dB\n";

  // The player is closed with the window, so the program ends cleanly.
  rig.program->Close();
  DWORD exitCode = 1;
  ASSERT_TRUE(rig.program->WaitForExit(1s, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// Silence while the batch runs, the mute box switched off and on again
// meanwhile included; the completion sound as the closing box opens, and
// silence again once it has faded while the box stays; the music when the
// box is closed.
TEST_F(MusicAndSound, TranscodeBatchSilencesTheMusicAndEndsWithTheCompletionSound) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready) << "the test run must give TAVI_FFMPEG_DIR";
  // Three clips of 10 s: long enough a batch to listen to (three of 3 s take
  // less than 2 s on an idle machine).
  for (const wchar_t* name : {L"a.mp4", L"b.mp4", L"c.mp4"}) rig.AddClip(L"clip_10s.mp4", name);
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  const auto pressed = Clock::now();
  const double before = LevelDb(recorder_, pressed - 800ms, pressed - 100ms);
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  const HWND mute = FindControl(rig.window, L"Music mute");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(rig.window).find(L" - file ") != std::wstring::npos; }, 60s));
  PumpMessagesFor(1200ms);  // silence to measure before the box is switched
  ASSERT_TRUE(Click(mute));
  ASSERT_TRUE(Click(mute));
  const auto toggled = Clock::now();
  const auto box = rig.program->WaitForMessageBox(300s);
  const auto boxSeen = Clock::now();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  ASSERT_GT(boxSeen - pressed, 2s) << "the batch is too short to listen to";
  ASSERT_GT(boxSeen - toggled, 1500ms) << "the batch ended too soon after the mute box was switched";
  PumpMessagesFor(2500ms);  // the box stays open meanwhile
  AnswerMessageBox(*box, IDOK);
  const auto closed = Clock::now();

  const double during = LevelDb(recorder_, pressed + 600ms, toggled);
  const double toggledOn = LevelDb(recorder_, toggled + 300ms, boxSeen - 500ms);
  const double sound = LevelDb(recorder_, boxSeen - 200ms, boxSeen + 1200ms);
  const double after = LevelDb(recorder_, boxSeen + 1700ms, boxSeen + 2400ms);
  const double back = LevelDb(recorder_, closed + 800ms, closed + 1800ms);
  EXPECT_GT(before, kAudibleDb) << "music before the batch";
  EXPECT_LT(during, kSilentDb) << "music stopped during the batch";
  EXPECT_LT(toggledOn, kSilentDb) << "the mute box switched on again during the batch started the music";
  EXPECT_GT(sound, kAudibleDb) << "completion sound as the box opens";
  EXPECT_LT(after, kSilentDb) << "the sound is short and the music still stopped";
  EXPECT_GT(back, kAudibleDb) << "music back after the box";
  std::cout << "before: " << before << " dB, batch: " << during << " dB, unmuted in the batch: " << toggledOn
            << " dB, completion sound: " << sound
            << " dB, box still open: " << after << " dB, afterwards: " << back << " dB\n";
}

// START stops the music for the emulator; showing the window again would
// start it, but the session stops it again until its end.
TEST_F(MusicAndSound, StartSilencesTheMusicUntilTheSessionEnds) {
  TranscodeRig rig("[RESOLUTION]\r\ncapture=0\r\n[CODEC]\r\ncapture=0\r\n"
                   "[CODECS_CAPTURE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 50\r\n");
  ASSERT_TRUE(rig.ready) << "the test run must give TAVI_FFMPEG_DIR";
  rig.base.CopyProgram(L"UNREAL\\Unreal.exe", L"Unreal.exe");
  rig.base.WriteFile(L"UNREAL\\Unreal.ini", "[STANDIN]\r\nAutoCaptureSeconds=2\r\n");
  const HWND window = rig.Start();
  ASSERT_NE(window, nullptr);
  const auto pressed = Clock::now();
  const double before = LevelDb(recorder_, pressed - 800ms, pressed - 100ms);
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 10s));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 120s)) << "the emulator ended";
  const auto reshown = Clock::now();
  const auto question = rig.program->WaitForMessageBox(30s);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->text, L"Transcode the captured video?");
  PumpMessagesFor(1500ms);  // the question stays open meanwhile
  const auto asked = Clock::now();
  AnswerMessageBox(*question, IDNO);
  const auto answered = Clock::now();

  const double emulator = LevelDb(recorder_, pressed + 600ms, reshown - 200ms);
  const double questioned = LevelDb(recorder_, reshown + 500ms, asked);
  const double back = LevelDb(recorder_, answered + 800ms, answered + 1800ms);
  EXPECT_GT(before, kAudibleDb) << "music before START";
  EXPECT_LT(emulator, kSilentDb) << "music stopped while the emulator runs";
  EXPECT_LT(questioned, kSilentDb) << "stopped again once the window is back";
  EXPECT_GT(back, kAudibleDb) << "music back at the end of the session";
  std::cout << "before: " << before << " dB, emulator: " << emulator << " dB, question: " << questioned
            << " dB, afterwards: " << back << " dB\n";
}

}  // namespace
}  // namespace tavi::test

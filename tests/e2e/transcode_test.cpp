// "Transcode captured video" with the real FFmpeg: names, sizes, fades, logs,
// and what the user sees when something goes wrong.
#include <thread>

#include "ini_text.h"
#include "transcode_rig.h"

namespace tavi::test {
namespace {

std::wstring File(const fs::path& p) { return p.filename().wstring(); }

TEST(TranscodeBatch, FadedPaddedHdOutputsWithTheirLogs) {
  // The built-in H.264 arguments, 1280*720, fade-out and 16:9.
  TranscodeRig rig("[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n[TRANSCODE]\r\nfade=1\r\npad=1\r\n");
  ASSERT_TRUE(rig.ready) << "the test run must give TAVI_FFMPEG_DIR";
  // The numbers are year, month, day, hour, minute and second. They return in the output name as
  // day.month.year_hour-minute-second, so this clip becomes late_02.01.2024_03-04-06.
  rig.AddClip(L"clip_2s.avi", L"late.avi", 2024, 1, 2, 3, 4, 6);
  rig.AddClip(L"clip_3s.mp4", L"take one.mp4", 2023, 4, 7, 14, 5, 9);  // odd second: 08 in the name
  // Quote, blanks, percent sign and umlauts must come through the command line, the log name and
  // the final rename unchanged. The date is a leap day just before midnight.
  rig.AddClip(L"clip_3s.mp4", L"x'y 100% \u00e4\u00f6.mp4", 2024, 2, 29, 23, 59, 58);
  ASSERT_NE(rig.Start(), nullptr);

  // The batch ends in a message box that stays open until it is answered, so its text is checked
  // first and the program's idle state is checked after the answer.
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  EXPECT_TRUE(box->hasIcon);
  AnswerMessageBox(*box, IDOK);

  struct Expected {
    std::wstring base;
    double duration;
  };
  // The order matters: it is the order in which the files should finish, with late.avi last
  // although it was added first. The time comparison after the loop relies on these positions.
  const Expected expected[] = {{L"take one_07.04.2023_14-05-08", 3.0},
                               {L"x'y 100% \u00e4\u00f6_29.02.2024_23-59-58", 3.0},
                               {L"late_02.01.2024_03-04-06", 2.0}};
  std::vector<fs::file_time_type> finished;
  for (const Expected& e : expected) {
    // The seconds after _Uptime_ can't be known beforehand, so they are matched as digits. The
    // base is escaped because its dots would otherwise match any character.
    const auto outputs = rig.Outputs(RegexEscaped(e.base) + L"_Uptime_[0-9]+sec\\.mp4");
    // A failed ASSERT leaves the test here, which protects outputs[0] and guarantees that finished
    // holds three times once the loop is through.
    ASSERT_EQ(outputs.size(), 1u) << "final name for " << fs::path(e.base).string();
    const fs::path output = rig.base / L"transcode_video" / outputs[0];
    const StreamFacts facts = rig.Probe(output);
    EXPECT_EQ(facts.width, 1280);
    EXPECT_EQ(facts.height, 720);
    // Encoded length is not exact to the frame: a 3 s clip passes from 2.75 to 3.25 s.
    EXPECT_NEAR(facts.duration, e.duration, 0.25);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.audioCodec, "aac");
    // A negative position counts back from the end, so -0.1 is a tenth of a second before it. The
    // limits 25 and 60 lie well apart, so small coding differences can't blur dark and bright.
    EXPECT_LT(rig.Brightness(output, -0.1), 25) << "the last frame has faded out";
    EXPECT_GT(rig.Brightness(output, 1.0), 60) << "a middle frame has not";
    // The log carries the base name without the _Uptime_ part that the video gets.
    const fs::path log = rig.base / L"transcode_video" / (e.base + L".log");
    ASSERT_TRUE(fs::exists(log)) << "the log lands at its name";
    const std::string report = rig.base.ReadFile(fs::relative(log, rig.base.path()));
    EXPECT_NE(report.find("ffmpeg started on"), std::string::npos);
    // Each FFmpeg tool opens its report with its own name. A probe that inherited the report
    // setting would replace the encoder's log, and this line would then be found.
    EXPECT_EQ(report.find("ffprobe started on"), std::string::npos) << "no later probe overwrote the log";
    finished.push_back(fs::last_write_time(output));
  }
  // Index 1 is the second .mp4 and index 2 the .avi, so the last write times must rise strictly
  // from one to the other.
  EXPECT_LT(finished[1], finished[2]) << "the .mp4 files are done before the .avi file";
  EXPECT_TRUE(IsWindowEnabled(FindControl(rig.window, L"START UnrealTSL")));
  EXPECT_TRUE(rig.WaitForTranscodeButton(true));
}

TEST(TranscodeBatch, WithoutFadeOutAviAudioIsReencodedAndMp4AudioCopied) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_2s.avi", L"a.avi");
  rig.AddClip(L"clip_3s.mp4", L"b.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*box, IDOK);
  // The clips were added without a time, so both names show the rig's default one, 07.04.2023
  // 14-05-08.
  const auto avi = rig.Outputs(L"a_07\\.04\\.2023_14-05-08_Uptime_[0-9]+sec\\.mp4");
  const auto mp4 = rig.Outputs(L"b_07\\.04\\.2023_14-05-08_Uptime_[0-9]+sec\\.mp4");
  ASSERT_EQ(avi.size(), 1u);
  ASSERT_EQ(mp4.size(), 1u);
  const StreamFacts fromAvi = rig.Probe(rig.base / L"transcode_video" / avi[0]);
  EXPECT_EQ(fromAvi.audioCodec, "aac") << "the .avi's PCM sound is re-encoded";
  EXPECT_EQ(fromAvi.height, 720);
  // A 4:3 picture scaled to 720 lines is 720 * 4 / 3 = 960 wide; padding to 16:9 would have made
  // it 1280.
  EXPECT_EQ(fromAvi.width, 960) << "without 16:9 the width keeps the source's proportions";
  // This is the same position that must be dark in the fade-out test, held here to the bright
  // limit.
  EXPECT_GT(rig.Brightness(rig.base / L"transcode_video" / mp4[0], -0.1), 60) << "no fade-out";
}

TEST(TranscodeErrors, MissingProbeEndsTheBatchWithTheErrorBoxAndTheWindowBackInItsIdleState) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  // The encoder stays in place, so the batch can start and meets the error when it needs the
  // probe.
  fs::remove(rig.Tool(L"ffprobe.exe"));
  rig.AddClip(L"clip_3s.mp4", L"first.mp4");
  // The second clip shows that the batch really ends: going on to it could leave an output or
  // bring up another box, and both are ruled out below.
  rig.AddClip(L"clip_3s.mp4", L"second.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  // The press must not wait for the program to handle it, because the test itself has to find and
  // answer the box that follows.
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Could not execute command line!");
  EXPECT_EQ(box->caption, L"Tavimorunder");
  EXPECT_TRUE(box->hasIcon);
  // Everything the batch switched off is back while the error is shown.
  EXPECT_TRUE(IsWindowEnabled(FindControl(rig.window, L"START UnrealTSL")));
  AnswerMessageBox(*box, IDOK);

  EXPECT_TRUE(rig.base.List(L"transcode_video").empty()) << "nothing is written for the failing file";
  EXPECT_TRUE(rig.program->NoMessageBoxWithin(1s)) << "no completion message follows an error";
  // The scan runs again: emptying the folder disables the button.
  EXPECT_TRUE(rig.WaitForTranscodeButton(true));
  for (const std::wstring& clip : rig.base.List(L"capture_video")) fs::remove(rig.base / L"capture_video" / clip);
  EXPECT_TRUE(rig.WaitForTranscodeButton(false, 30s)) << "list now: " << rig.base.List(L"capture_video").size();
}

TEST(TranscodeBatch, AFailedEncodeDoesNotStopTheBatchAndIsNamedAtTheEnd) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  // The name is that of a video but the 4096 bytes are no container, so this file fails by its
  // content. Unlike a missing tool, that must not end the batch.
  rig.base.WriteFile(L"capture_video\\broken.mp4", std::string(4096, 'x'));
  rig.AddClip(L"clip_3s.mp4", L"good.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  // Searching backwards from position 0 tests for a prefix. The text can't be compared whole,
  // since the failed file and its log follow the usual message.
  EXPECT_EQ(box->text.rfind(L"Render is FINISHED!!!", 0), 0u);
  EXPECT_NE(box->text.find(L"broken.mp4"), std::wstring::npos) << "the box names the file without output";
  EXPECT_NE(box->text.find(L".log"), std::wstring::npos) << "and where its log is";
  EXPECT_TRUE(box->hasIcon);
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.Outputs(L"good_.*_Uptime_[0-9]+sec\\.mp4").size(), 1u);
}

// A stored codec outside its group reads as the default one (the processor's
// H.265, whose arguments the settings make a quick stand-in here) and is
// written back as such, instead of leaving the encoder without a codec.
TEST(TranscodeBatch, AStoredCodecOutsideItsGroupEncodesWithTheDefaultCodec) {
  // One value lies below the group and one above it, and both must end up as 1.
  for (const char* stored : {"-5", "4"}) {
    SCOPED_TRACE(stored);
    TranscodeRig rig(std::string("[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=") + stored +
                     "\r\n[CODECS_TRANSCODE]\r\nx265=-c:v mpeg4 -q:v 5 -r 25\r\n[TRANSCODE]\r\nfade=0\r\npad=0\r\n");
    ASSERT_TRUE(rig.ready);
    rig.AddClip(L"clip_3s.mp4", L"clip.mp4");
    ASSERT_NE(rig.Start(), nullptr);
    const auto box = rig.RunBatch();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"Render is FINISHED!!!");
    AnswerMessageBox(*box, IDOK);
    const std::vector<std::wstring> outputs = rig.Outputs(L"clip_.*_Uptime_[0-9]+sec\\.mp4");
    ASSERT_EQ(outputs.size(), 1u);
    // The x265 entry was given MPEG-4 arguments, so finding mpeg4 in the output proves that this
    // entry was used.
    EXPECT_EQ(rig.Probe(rig.base / L"transcode_video" / outputs[0]).videoCodec, "mpeg4");
    EXPECT_EQ(IniValue(ReadIniEntries(rig.base / L"tavimorunder.ini"), "CODEC", "transcode"), "1");
  }
}

// A capture that a recorder still holds open for writing is left for a later
// batch rather than transcoded as far as it had got.
TEST(TranscodeBatch, ACaptureStillBeingWrittenIsLeftWithItsReasonAndTheOthersAreTranscoded) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"recording.mp4");
  rig.AddClip(L"clip_3s.mp4", L"done.mp4");
  const fs::path recording = rig.base / L"capture_video" / L"recording.mp4";
  const std::string before = rig.base.ReadFile(L"capture_video\\recording.mp4");
  const fs::path recorder = rig.base.CopyProgram(L"recorder.exe", L"tavi_child_program.exe");
  // The child opens the capture with reading and writing shared, so a plain read by the program
  // would succeed and the open writer has to be noticed some other way. The sleep of ten minutes
  // keeps the handle open until the Kill below.
  Program holding(recorder.wstring(), rig.base.path().wstring(),
                        L"hold \"" + recording.wstring() + L"\" sleep 600000");
  ASSERT_TRUE(WaitUntil([&] { return holding.running(); }, 10s));
  std::this_thread::sleep_for(500ms);  // past its open
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  EXPECT_NE(box->text.find(L"recording.mp4: it is still being written"), std::wstring::npos) << box->text;
  AnswerMessageBox(*box, IDOK);
  // The pattern leaves out the _Uptime_ part, so an output left under its first name would be
  // caught too.
  EXPECT_TRUE(rig.Outputs(L"recording_.*").empty());
  EXPECT_EQ(rig.Outputs(L"done_.*_Uptime_[0-9]+sec\\.mp4").size(), 1u);
  holding.Kill();
  EXPECT_EQ(rig.base.ReadFile(L"capture_video\\recording.mp4"), before);
}

TEST(TranscodeBatch, AnExistingFinalNameIsNeverReplaced) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"clip.mp4");
  rig.base.MakeDirs(L"transcode_video");
  // The uptime in the name can't be foreseen, so each value from 0 to 300 is taken in advance and
  // the rename meets an existing file whichever of them it picks.
  for (int seconds = 0; seconds <= 300; ++seconds)
    rig.base.WriteFile(L"transcode_video\\clip_07.04.2023_14-05-08_Uptime_" + std::to_wstring(seconds) + L"sec.mp4",
                       "keep");
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.base.ReadFile(L"transcode_video\\clip_07.04.2023_14-05-08_Uptime_0sec.mp4"), "keep");
  EXPECT_EQ(rig.base.ReadFile(L"transcode_video\\clip_07.04.2023_14-05-08_Uptime_5sec.mp4"), "keep");
  // The encode writes to the name without _Uptime_ and is renamed afterwards. With the final name
  // taken, the finished video must still be there and be playable.
  EXPECT_EQ(rig.Probe(rig.base / L"transcode_video\\clip_07.04.2023_14-05-08.mp4").height, 720)
      << "the output keeps its first name";
}

TEST(TranscodeBatch, ClosingDuringABatchEndsAfterTheRunningEncode) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"first.mp4");
  rig.AddClip(L"clip_3s.mp4", L"second.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  // Closing earlier would test an idle program, and closing after the first file could let the
  // second one start.
  ASSERT_TRUE(rig.WaitUntilEncoding(L"first"));
  PostMessageW(rig.window, WM_CLOSE, 0, 0);
  // A start value other than 0 keeps an exit code that was not filled in from passing as success.
  DWORD code = 99;
  ASSERT_TRUE(rig.program->WaitForExit(120s, &code)) << "the program ends once the running encode is done";
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(rig.Outputs(L"first_07\\.04\\.2023_14-05-08_Uptime_[0-9]+sec\\.mp4").size(), 1u)
      << "the running encode finished and got its final name";
  EXPECT_TRUE(rig.Outputs(L"second_.*").empty()) << "no further file is started";
}

TEST(CaptureFolderScan, TranscodeButtonFollowsTheFolderAndTheListStaysFixedDuringABatch) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  ASSERT_NE(rig.Start(), nullptr);
  EXPECT_TRUE(rig.WaitForTranscodeButton(false, 5s)) << "an empty folder: nothing to transcode";
  // A folder named like a video must not be taken for a capture; the last check of the test looks
  // for any output from it.
  rig.base.MakeDirs(L"capture_video\\folder.mp4");
  rig.AddClip(L"clip_3s.mp4", L"one.mp4");
  EXPECT_TRUE(rig.WaitForTranscodeButton(true, 5s));

  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  // The second clip may be added only once the encode runs, because by then the batch has fixed
  // its list.
  ASSERT_TRUE(rig.WaitUntilEncoding(L"one"));
  // The lookup finds no transcode button while the batch runs, so null is the expected result
  // here.
  EXPECT_EQ(rig.TranscodeButton(), nullptr) << "no second batch while one runs: the button serves to stop it";
  EXPECT_FALSE(IsWindowEnabled(FindControl(rig.window, L"START UnrealTSL")));
  rig.AddClip(L"clip_3s.mp4", L"two.mp4");
  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.Outputs(L"one_.*_Uptime_[0-9]+sec\\.mp4").size(), 1u);
  EXPECT_TRUE(rig.Outputs(L"two_.*").empty()) << "a file that arrived during the batch waits for the next one";
  EXPECT_TRUE(rig.Outputs(L"folder.*").empty());
}

}  // namespace
}  // namespace tavi::test

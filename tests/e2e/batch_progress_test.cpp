// A batch the user can follow and stop, with the real FFmpeg: the stop
// button, the caption's progress, the reasons of failed files, and the
// Transcode button right from the first moment.
#include "transcode_rig.h"


namespace tavi::test {
namespace {


// The progress the caption shows: file K of N, P %, and the time left once known.
struct CaptionProgress {
  int file = 0, files = 0, percent = 0;
};

std::optional<CaptionProgress> ProgressIn(const std::wstring& caption, const std::wstring& usual) {
  static const std::wregex pattern(L" - file ([0-9]+) of ([0-9]+), ([0-9]+) %(, ([0-9]+:)?[0-9]+:[0-5][0-9] left)?");
  std::wsmatch match;
  if (caption.rfind(usual, 0) != 0) return std::nullopt;
  const std::wstring rest = caption.substr(usual.size());
  if (!std::regex_match(rest, match, pattern)) return std::nullopt;
  return CaptionProgress{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
}

size_t FinishedOutputs(const TranscodeRig& rig, const std::wstring& stem) {
  return rig.Outputs(RegexEscaped(stem + kStamp) + L"_Uptime_[0-9]+sec\\.mp4").size();
}

// Pressed during the first of three files: that file is finished and named,
// no other is started, and the box says how far the batch got.
TEST(BatchStop, DuringTheFirstFileFinishesItAndStartsNoOther) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"a_first.mp4");
  rig.AddClip(L"clip_3s.mp4", L"b_second.mp4");
  rig.AddClip(L"clip_3s.mp4", L"c_third.mp4");
  const auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);
  const HWND button = rig.TranscodeButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(button));

  ASSERT_TRUE(rig.WaitUntilEncoding(L"a_first"));
  EXPECT_TRUE(IsWindowEnabled(button));
  EXPECT_FALSE(IsWindowEnabled(FindControl(rig.window, L"START UnrealTSL")));
  ASSERT_NO_FATAL_FAILURE(rig.PressStopAfterThisFile(button));

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!\n\nStopped after 1 of 3 files.");
  EXPECT_TRUE(box->hasIcon);
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(FinishedOutputs(rig, L"a_first"), 1u) << "the running file finished and got its final name";
  EXPECT_TRUE(rig.Outputs(L"(b_second|c_third).*").empty()) << "no later file was started";
  EXPECT_EQ(rig.Sources(), sources);
  EXPECT_TRUE(WaitUntil([&] { return CaptionOf(button) == L"Transcode captured video"; }, 5s));
  rig.ExpectIdle();
}

// Two ten-second clips: the caption counts the files and its percentage
// rises from 0 towards 100 while each file encodes; a stop pressed during
// the last file changes nothing but the button. The shell is told that the
// taskbar button exists, so the taskbar's calls run as far as Wine has them.
TEST(BatchProgress, TheCaptionFollowsTheFilesAndAStopDuringTheLastChangesNothingButTheButton) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"a_first.mp4");
  rig.AddClip(L"clip_10s.mp4", L"b_last.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const std::wstring usual = TextOf(rig.window);
  ASSERT_EQ(usual.rfind(L"Tavimorunder ", 0), 0u) << "the usual caption";
  PostMessageW(rig.window, RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
  const HWND button = rig.TranscodeButton();
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(button));

  std::vector<CaptionProgress> seen;
  bool stopPressed = false;
  std::optional<MessageBoxInfo> box;
  const auto deadline = std::chrono::steady_clock::now() + 300s;
  while (!box && std::chrono::steady_clock::now() < deadline) {
    if (const auto progress = ProgressIn(TextOf(rig.window), usual)) {
      if (seen.empty() || progress->file != seen.back().file || progress->percent != seen.back().percent)
        seen.push_back(*progress);
      // Well into the last file.
      if (!stopPressed && progress->file == 2 && progress->percent > 55 && IsWindowEnabled(button)) {
        EXPECT_EQ(CaptionOf(button), L"Stop after this file");
        stopPressed = PressAsync(button);
        EXPECT_TRUE(WaitUntil([&] { return CaptionOf(button) == L"Stopping after this file"; }, 10s));
      }
    }
    box = rig.program->WaitForMessageBox(50ms);
  }
  ASSERT_TRUE(box.has_value());
  EXPECT_TRUE(stopPressed) << "the caption showed the last file well under way";
  EXPECT_EQ(box->text, L"Render is FINISHED!!!") << "the stop came after the last file had started";
  EXPECT_EQ(TextOf(rig.window), usual) << "the usual caption once the batch has ended";
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(FinishedOutputs(rig, L"a_first"), 1u);
  EXPECT_EQ(FinishedOutputs(rig, L"b_last"), 1u);

  ASSERT_FALSE(seen.empty());
  bool shareOfAFile = false;  // a value between the files' boundaries: the running file's share
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].files, 2);
    EXPECT_GE(seen[i].percent, 0);
    EXPECT_LE(seen[i].percent, 100);
    EXPECT_GE(seen[i].file, 1);
    EXPECT_LE(seen[i].file, 2);
    if (seen[i].percent % 50 != 0) shareOfAFile = true;
    if (i > 0) {
      EXPECT_GE(seen[i].percent, seen[i - 1].percent) << "never falls back";
      EXPECT_GE(seen[i].file, seen[i - 1].file);
    }
  }
  EXPECT_TRUE(shareOfAFile);
  EXPECT_EQ(seen.front().file, 1);
  EXPECT_EQ(seen.back().file, 2);
  EXPECT_TRUE(WaitUntil([&] { return CaptionOf(button) == L"Transcode captured video"; }, 5s));
  rig.ExpectIdle();
}

// Each failed file names its reason from its own log: an encoder the system
// cannot run (NVENC without its library; the CPU preset is set to it, since
// the window falls back to the CPU codecs when NVENC was not found) and an
// output path longer than the tools open (while the source's name is not). A file that is not a video is covered with the
// broken captures.
TEST(BatchReasons, NvencWithoutItsLibraryAndAnOutputNameThatCannotBeCreated) {
  TranscodeRig rig("[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n"
                   "[CODECS_TRANSCODE]\r\nx264=-c:v h264_nvenc -pix_fmt yuv420p\r\n"
                   "[TRANSCODE]\r\nfade=0\r\npad=0\r\n");
  ASSERT_TRUE(rig.ready);
  const std::wstring longStem = L"b_" + std::wstring(234, L'x');  // 240 letters with ".mp4", 260 in the output's name
  rig.AddClip(L"clip_3s.mp4", L"a_nvenc.mp4");
  rig.AddClip(L"clip_3s.mp4", longStem + L".mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  AnswerMessageBox(*box, IDOK);
  const std::wstring folder = (rig.base / L"transcode_video").wstring() + L"\\";
  std::wistringstream lines(box->text);
  std::vector<std::wstring> text;
  for (std::wstring line; std::getline(lines, line);) text.push_back(line);
  ASSERT_EQ(text.size(), 5u) << box->text;
  EXPECT_EQ(text[2], L"These files were not transcoded:");
  EXPECT_EQ(text[3], L"a_nvenc.mp4: Cannot load nvcuda.dll (log: " + folder + L"a_nvenc" + kStamp + L".log)");
  // A name that long is refused before anything is made for it: no log, no temporary one.
  EXPECT_TRUE(std::regex_match(text[4], std::wregex(RegexEscaped(longStem + L".mp4: the output's path would be ") +
                                                    L"[0-9]+" +
                                                    RegexEscaped(L" characters long; Windows tools open at most 259"))))
      << text[4];
  const std::string nvencLog = rig.base.ReadFile(fs::path(L"transcode_video") / (L"a_nvenc" + kStamp + L".log"));
  EXPECT_NE(nvencLog.find("Cannot load nvcuda.dll"), std::string::npos) << "the reason is its own log's";
  EXPECT_EQ(rig.base.List(L"transcode_video").size(), 1u) << "the NVENC file's log and nothing else";
}

// The capture folder is scanned while the window is created: with clips there,
// a press the moment the window appears transcodes them; with none, the
// button is disabled from the first moment.
TEST(StartupScan, TheTranscodeButtonIsRightTheMomentTheWindowAppears) {
  {
    TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
    ASSERT_TRUE(rig.ready);
    rig.program = std::make_unique<Program>(rig.exe.wstring(), rig.base.path().wstring());
    rig.window = rig.program->WaitForWindow();
    ASSERT_NE(rig.window, nullptr);
    const auto start = std::chrono::steady_clock::now();
    bool everEnabled = false;
    while (std::chrono::steady_clock::now() - start < 1500ms) {
      everEnabled = everEnabled || IsWindowEnabled(rig.TranscodeButton());
      Sleep(10);
    }
    EXPECT_FALSE(everEnabled) << "an empty capture folder: nothing to transcode, not even before the first tick";
  }
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"first.mp4");
  rig.program = std::make_unique<Program>(rig.exe.wstring(), rig.base.path().wstring());
  rig.window = rig.program->WaitForWindow();
  ASSERT_NE(rig.window, nullptr);
  // The button waits for the NVENC test encodes, then follows the first scan.
  ASSERT_TRUE(PressAsync(rig.TranscodeButton(), 120s));
  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(FinishedOutputs(rig, L"first"), 1u);
}

}  // namespace
}  // namespace tavi::test

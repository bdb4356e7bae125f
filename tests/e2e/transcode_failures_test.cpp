// Batches that meet broken captures, failing or killed encoders, vanished
// sources and taken names, with the real FFmpeg: a file that fails is listed
// with its reason in the closing box, every other file is transcoded, no
// source changes, and the window ends up idle.
//
// Wine lists a folder in name order, so the names below fix the order of the
// jobs (every ".mp4" file, then every ".avi" file).
#include "transcode_rig.h"
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <set>

namespace tavi::test {
namespace {


std::wstring OutputFolder(const TranscodeRig& rig) { return (rig.base / L"transcode_video").wstring(); }

std::wstring LogOf(const TranscodeRig& rig, const std::wstring& stem) {
  return OutputFolder(rig) + L"\\" + stem + kStamp + L".log";
}

// The line of the closing box for a failed file.
std::wstring FailureLine(const std::wstring& entry, const std::wstring& reason, const std::wstring& log = L"") {
  return entry + L": " + reason + (log.empty() ? L"" : L" (log: " + log + L")");
}

std::wstring FailureBox(const std::vector<std::wstring>& lines) {
  std::wstring text = L"Render is FINISHED!!!\n\nThese files were not transcoded:";
  for (const std::wstring& line : lines) text += L"\n" + line;
  return text;
}

// The one output of a finished encode of `stem` captured at `stamp`, under
// its final name and readable by FFmpeg's own probe.
void ExpectFinishedOutput(const TranscodeRig& rig, const std::wstring& stem, int height = 720,
                          const std::wstring& stamp = kStamp) {
  const auto outputs = rig.Outputs(RegexEscaped(stem + stamp) + L"_Uptime_[0-9]+sec\\.mp4");
  ASSERT_EQ(outputs.size(), 1u) << "final name for " << stem;
  EXPECT_EQ(rig.Probe(rig.base / L"transcode_video" / outputs[0]).height, height);
}

// Temporary report names left in the transcode folder.
std::vector<std::wstring> TemporaryReports(const TranscodeRig& rig) {
  return rig.Outputs(L"tavi-report-[0-9]+-[0-9]+\\.log");
}

// --- Broken captures ---------------------------------------------------------

class BrokenCaptures : public ::testing::TestWithParam<bool> {};

TEST_P(BrokenCaptures, EachFailsWithItsReasonAndTheGoodClipsAroundThemAreTranscoded) {
  const bool fade = GetParam();
  TranscodeRig rig(QuickSettings(fade, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"a_good.mp4");
  rig.AddFile(L"b_zero.mp4", "");
  rig.AddClip(L"clip_3s.mp4", L"c_good.mp4");
  rig.AddFile(L"d_text.mp4", "Not a video, only a few words of text.\r\n");
  rig.AddClip(L"cut_index_front.mp4", L"e_cut_index_front.mp4");
  rig.AddClip(L"cut_index_end.mp4", L"f_cut_index_end.mp4");
  rig.AddClip(L"clip_2s.avi", L"g_good.avi");
  const auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);

  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  // Without a duration there is no fade-out to time, so with fade-out the
  // files that give the probe nothing fail before their encode. The capture
  // cut behind its index in front keeps its duration and fails in the encode.
  const std::wstring noDuration = L"its duration could not be read (the probe printed nothing)";
  const std::wstring invalid = L"Invalid data found when processing input";
  const auto failure = [&](const std::wstring& stem, bool probed) {
    return probed && fade ? FailureLine(stem + L".mp4", noDuration)
                          : FailureLine(stem + L".mp4", invalid, LogOf(rig, stem));
  };
  EXPECT_EQ(box->text, FailureBox({failure(L"b_zero", true), failure(L"d_text", true),
                                   failure(L"e_cut_index_front", false), failure(L"f_cut_index_end", true)}));
  EXPECT_TRUE(box->hasIcon);
  EXPECT_FALSE(IsWindowEnabled(FindControl(rig.window, L"START UnrealTSL"))) << "idle once the box is closed";
  AnswerMessageBox(*box, IDOK);

  for (const wchar_t* good : {L"a_good", L"c_good", L"g_good"}) {
    ExpectFinishedOutput(rig, good);
    EXPECT_TRUE(fs::exists(LogOf(rig, good)));
  }
  // The failed files leave nothing but the logs of the encodes that ran.
  const std::size_t failedEncodes = fade ? 1 : 4;
  EXPECT_EQ(rig.TranscodeFolder().size(), 3 * 2 + failedEncodes);
  EXPECT_TRUE(TemporaryReports(rig).empty());
  EXPECT_EQ(rig.Sources(), sources) << "no source changed";
  rig.ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(FadeOut, BrokenCaptures, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

// --- A probe without a number, a source gone -------------------------------

class UnusableSource : public ::testing::TestWithParam<const char*> {};

TEST_P(UnusableSource, IsListedInTheClosingBoxAndTheBatchGoesOn) {
  const std::string name = GetParam();
  TranscodeRig rig(QuickSettings(/*fade=*/name == "ProbeSaysNA", /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  if (name == "ProbeSaysNA")
    rig.base.CopyProgram(L"ffmpeg\\ffprobe.exe", L"tavi_fake_probe.exe");
  rig.AddClip(L"clip_3s.mp4", L"first.mp4");
  rig.AddClip(L"clip_3s.mp4", L"second.mp4");
  rig.AddClip(L"clip_3s.mp4", L"third.mp4");
  auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  if (name == "SourceVanished") {
    // Once the first encode runs, the list is fixed; take the second source away.
    ASSERT_TRUE(rig.WaitUntilEncoding(L"first"));
    fs::remove(rig.base / L"capture_video\\second.mp4");
    sources.erase(L"second.mp4");
  }
  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_TRUE(box->hasIcon);
  if (name == "ProbeSaysNA") {
    const std::wstring reason = L"its duration could not be read (the probe printed \"N/A\")";
    EXPECT_EQ(box->text, FailureBox({FailureLine(L"first.mp4", reason), FailureLine(L"second.mp4", reason),
                                     FailureLine(L"third.mp4", reason)}));
    EXPECT_TRUE(rig.base.List(L"transcode_video").empty()) << "no encoder ran";
  } else {
    EXPECT_EQ(box->text, FailureBox({FailureLine(L"second.mp4", L"no longer in the capture folder")}));
    ExpectFinishedOutput(rig, L"first");
    ExpectFinishedOutput(rig, L"third");
    EXPECT_TRUE(rig.Outputs(L"second_.*").empty()) << "nothing is written for the vanished file";
  }
  AnswerMessageBox(*box, IDOK);
  EXPECT_TRUE(rig.program->NoMessageBoxWithin(1s));
  EXPECT_EQ(rig.Sources(), sources);
  rig.ExpectIdle();
  // The scan runs again: emptying the folder disables the button.
  for (const std::wstring& clip : rig.base.List(L"capture_video")) fs::remove(rig.base / L"capture_video" / clip);
  EXPECT_TRUE(rig.WaitForTranscodeButton(false, 30s));
}

INSTANTIATE_TEST_SUITE_P(Sources, UnusableSource, ::testing::Values("ProbeSaysNA", "SourceVanished"),
                         [](const auto& info) { return std::string(info.param); });

// --- An encoder killed in the middle of a file -----------------------------

// Ends the encoder the program is running (its child process ffmpeg64.exe)
// with exit code 1; false when there is none.
bool KillRunningEncoder(DWORD program) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  DWORD encoder = 0;
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == program && _wcsicmp(entry.szExeFile, L"ffmpeg64.exe") == 0)
      encoder = entry.th32ProcessID;
  CloseHandle(snapshot);
  if (!encoder) return false;
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, encoder);
  if (!process) return false;
  const bool killed = TerminateProcess(process, 1) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
  CloseHandle(process);
  return killed;
}

TEST(KilledEncoder, ItsPartialOutputIsRemovedItsLogKeptAndTheBatchGoesOn) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"a_first.mp4");
  rig.AddClip(L"clip_10s.mp4", L"b_second.mp4");
  rig.AddClip(L"clip_3s.mp4", L"c_third.mp4");
  const auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  // Well into the second file: a part of its output is written.
  ASSERT_TRUE(rig.WaitUntilEncoding(L"b_second", 64 * 1024));
  ASSERT_TRUE(KillRunningEncoder(rig.program->pid()));

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, FailureBox({FailureLine(L"b_second.mp4", L"the encoder ended with exit code 1",
                                               LogOf(rig, L"b_second"))}));
  AnswerMessageBox(*box, IDOK);
  ExpectFinishedOutput(rig, L"a_first");
  ExpectFinishedOutput(rig, L"c_third");
  EXPECT_TRUE(rig.Outputs(L"b_second.*\\.mp4").empty()) << "the partial output is gone";
  EXPECT_NE(rig.base.ReadFile(fs::path(L"transcode_video") / (L"b_second" + kStamp + L".log")).find("b_second.mp4"),
            std::string::npos)
      << "the log is the killed encoder's own";
  EXPECT_TRUE(TemporaryReports(rig).empty());
  EXPECT_EQ(rig.Sources(), sources);
  rig.ExpectIdle();
}

// --- Names ----------------------------------------------------------------

// The encoder's command line as its report recorded it.
std::string CommandLineInReport(const std::string& report) {
  const std::string marker = "Command line:";
  const auto at = report.find(marker);
  if (at == std::string::npos) return {};
  const auto begin = report.find_first_not_of("\r\n", at + marker.size());
  return report.substr(begin, report.find_first_of("\r\n", begin) - begin);
}

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

TEST(TranscodeLogs, LandUnderTheirNamesWhateverLettersTheNamesHold) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  const std::vector<std::wstring> stems{L"\u041a\u0438\u0440\u0438\u043b\u043b\u0438\u0446\u0430",
                                        L"\u4e2d\u6587\u7247\u6bb5", L"emoji\U0001F600"};
  for (const std::wstring& stem : stems) rig.AddClip(L"clip_3s.mp4", stem + L".mp4");
  const auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*box, IDOK);
  for (const std::wstring& stem : stems) {
    ExpectFinishedOutput(rig, stem);
    const fs::path log = fs::path(L"transcode_video") / (stem + kStamp + L".log");
    ASSERT_TRUE(rig.base.Exists(log)) << "log of " << stem;
    const std::string report = rig.base.ReadFile(log);
    EXPECT_NE(report.find("ffmpeg started on"), std::string::npos);
    // The report's command line shows the ANSI code page's "?" for these
    // letters; the input's line is UTF-8.
    EXPECT_NE(report.find(Utf8(L"\\" + stem + L".mp4':")), std::string::npos) << "the report of this file's own encode";
  }
  EXPECT_TRUE(TemporaryReports(rig).empty());
  EXPECT_EQ(rig.Sources(), sources);
  rig.ExpectIdle();
}

// A clip copied into the capture folder, last written at the given local time.
struct DatedClip {
  std::wstring name;
  WORD year = 2023, month = 4, day = 7, hour = 14, minute = 5, second = 9;  // AddClip's default
};

// A file in the transcode folder before the batches run; its path may lead
// through a folder, which then holds that file alone.
struct PresentFile {
  fs::path path;
  std::string bytes;
};

struct NamesCase {
  const char* name;
  std::vector<DatedClip> clips;
  std::vector<PresentFile> present;
  int batches;
  // Every output's name without ".mp4" and its final name's uptime: its log's name too.
  std::vector<std::wstring> outputs;
};

class TranscodeNames : public ::testing::TestWithParam<NamesCase> {};

// Each output, its log and its final name take a name of their own: the next
// free one of its series, so no encoder meets a file it would ask to replace
// and nothing that was there is touched, and the capture's own date to the
// second, whatever the year.
TEST_P(TranscodeNames, EachOutputGetsANameOfItsOwn) {
  const NamesCase& c = GetParam();
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  for (const DatedClip& clip : c.clips)
    rig.AddClip(L"clip_3s.mp4", clip.name, clip.year, clip.month, clip.day, clip.hour, clip.minute, clip.second);
  const fs::path folder = L"transcode_video";
  for (const PresentFile& file : c.present) rig.base.WriteFile(folder / file.path, file.bytes);
  const auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);

  for (int batch = 1; batch <= c.batches; ++batch) {
    // An encoder asking in its console whether to replace a file would hold the batch past this bound.
    const auto box = rig.RunBatch(120s);
    ASSERT_TRUE(box.has_value()) << "batch " << batch << " did not end";
    EXPECT_EQ(box->text, L"Render is FINISHED!!!") << "batch " << batch;
    AnswerMessageBox(*box, IDOK);
  }

  for (const std::wstring& output : c.outputs) {
    ExpectFinishedOutput(rig, output, 720, /*stamp=*/L"");
    const fs::path log = folder / (output + L".log");
    ASSERT_TRUE(rig.base.Exists(log)) << Utf8(output);
    EXPECT_NE(CommandLineInReport(rig.base.ReadFile(log)).find(Utf8(output + L".mp4")), std::string::npos)
        << "the log of its own encode: " << Utf8(output);
  }
  std::set<fs::path> presentAtTop;
  for (const PresentFile& file : c.present) {
    EXPECT_EQ(rig.base.ReadFile(folder / file.path), file.bytes) << Utf8(file.path.wstring());
    if (file.path.has_parent_path())
      EXPECT_EQ(rig.base.List(folder / file.path.parent_path()), std::vector<std::wstring>{file.path.filename().wstring()});
    presentAtTop.insert(*file.path.begin());
  }
  EXPECT_TRUE(TemporaryReports(rig).empty());
  EXPECT_EQ(rig.TranscodeFolder().size(), presentAtTop.size() + c.outputs.size() * 2)
      << "the results and their logs beside what was there";
  EXPECT_EQ(rig.Sources(), sources);
  rig.ExpectIdle();
}

const std::wstring kTakenName = L"clip" + kStamp;

INSTANTIATE_TEST_SUITE_P(
    Batches, TranscodeNames,
    ::testing::Values(
        // Five batches of one clip in a row, with a file and a folder at the
        // first two names of its series.
        NamesCase{"TheSameClipInFiveBatches",
                  {{L"clip.mp4"}},
                  {{kTakenName + L".mp4", "an earlier result"},
                   {fs::path(kTakenName + L" (2).mp4") / L"inside.txt", "a file in a folder"}},
                  5,
                  {kTakenName + L" (3)", kTakenName + L" (4)", kTakenName + L" (5)", kTakenName + L" (6)",
                   kTakenName + L" (7)"}},
        // Captures last written before 1980 and after 2107, between clips of usual dates.
        NamesCase{"CapturesOfAnyDate",
                  {{L"a_good.mp4"}, {L"b_old.mp4", 1979, 12, 31, 23, 59, 59}, {L"c_future.mp4", 2110, 1, 1, 0, 0, 1},
                   {L"d_good.mp4"}},
                  {},
                  1,
                  {L"a_good" + kStamp, L"b_old_31.12.1979_23-59-59", L"c_future_01.01.2110_00-00-01",
                   L"d_good" + kStamp}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

// --- Tools that hang or are missing ----------------------------------------

// A duration probe that never ends (a capture on a share that stopped
// answering): the window answers meanwhile, the stop button can be pressed,
// and after 30 s the probe is ended and its file listed with that reason.
TEST(HangingTools, AProbeThatNeverEndsIsEndedAfterThirtySecondsWhileTheWindowAnswers) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.base.CopyProgram(L"ffmpeg\\ffprobe.exe", L"tavi_fake_probe.exe");
  rig.base.WriteFile(L"ffmpeg\\probe_hangs.txt", "");
  rig.AddClip(L"clip_3s.mp4", L"a_on_a_share.mp4");
  rig.AddClip(L"clip_3s.mp4", L"b_later.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const HWND button = rig.TranscodeButton();
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(button));
  ASSERT_TRUE(WaitUntil([&] { return !ProcessesOf(rig.Tool(L"ffprobe.exe").wstring()).empty(); }, 60s));
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(rig.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0)
      << "the window answers while the probe hangs";
  ASSERT_NO_FATAL_FAILURE(rig.PressStopAfterThisFile(button));

  const auto box = rig.program->WaitForMessageBox(120s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!\n\nStopped after 1 of 2 files.\n\nThese files were not transcoded:\n" +
                           FailureLine(L"a_on_a_share.mp4",
                                       L"its duration could not be read (the probe did not end within 30 s)"));
  AnswerMessageBox(*box, IDOK);
  EXPECT_TRUE(ProcessesOf(rig.Tool(L"ffprobe.exe").wstring()).empty()) << "the probe was ended";
  rig.ExpectIdle();
}

// FFmpeg as its download names it, ffmpeg.exe, serves a 64-bit program that
// finds no ffmpeg64.exe; with no encoder at all, each file says why.
TEST(MissingTools, TheDownloadsEncoderNameServesAndNoEncoderIsNamedWithTheReason) {
  {
    TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
    ASSERT_TRUE(rig.ready);
    fs::rename(rig.Tool(L"ffmpeg64.exe"), rig.Tool(L"ffmpeg.exe"));
    rig.AddClip(L"clip_3s.mp4", L"plain_name.mp4");
    ASSERT_NE(rig.Start(), nullptr);
    const auto box = rig.RunBatch(120s);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"Render is FINISHED!!!");
    AnswerMessageBox(*box, IDOK);
    ExpectFinishedOutput(rig, L"plain_name");
  }
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  fs::remove(rig.Tool(L"ffmpeg64.exe"));
  rig.AddClip(L"clip_3s.mp4", L"no_encoder.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const auto box = rig.RunBatch(120s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, FailureBox({FailureLine(L"no_encoder.mp4", rig.Tool(L"ffmpeg64.exe").wstring() +
                                                                      L" could not be started: " +
                                                                      SystemReason(ERROR_FILE_NOT_FOUND))}));
  AnswerMessageBox(*box, IDOK);
  EXPECT_TRUE(rig.base.List(L"transcode_video").empty()) << "no output and no log";
  rig.ExpectIdle();
}

}  // namespace
}  // namespace tavi::test

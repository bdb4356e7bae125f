// A batch that takes hours must lose none of them: killed during its second
// file it leaves no encoder behind, the next start tidies what it left and
// continues it, the killed file from its last whole part; and a batch can be
// paused, its encoder taking no processor time meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <thread>

#include "processor_clock.h"
#include "transcode_rig.h"

namespace tavi::test {
namespace {

const std::wstring kJobFolder = L"transcode_video\\.tavimorunder-job";

std::uintmax_t SizeOr0(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

// The frames and the audio's length of a file, as ffprobe counts them.
struct Counted {
  long long videoFrames = -1;
  double videoSeconds = -1, audioSeconds = -1;
};

Counted Count(const TranscodeRig& rig, const fs::path& file) {
  const std::string text = RunTool(rig.Tool(L"ffprobe.exe").wstring(),
                                   L"-v error -count_frames -show_entries stream=codec_type,nb_read_frames,duration "
                                   L"-of default=noprint_wrappers=1 \"" + file.wstring() + L"\"");
  Counted counted;
  std::string type;
  ForEachProbedValue(text, [&](const std::string& key, const std::string& value) {
    if (key == "codec_type") type = value;
    if (key == "nb_read_frames" && type == "video") counted.videoFrames = std::atoll(value.c_str());
    if (key == "duration" && type == "video") counted.videoSeconds = std::atof(value.c_str());
    if (key == "duration" && type == "audio") counted.audioSeconds = std::atof(value.c_str());
  });
  return counted;
}

const std::regex kReportedTime(R"(time=(\d+):(\d+):(\d+\.\d+))");

// The last "time=" of FFmpeg's statistics in `text`, in seconds; 0 for none.
double LastReportedTime(const std::string& text) {
  double last = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), kReportedTime), end; it != end; ++it)
    last = std::stod((*it)[1]) * 3600 + std::stod((*it)[2]) * 60 + std::stod((*it)[3]);
  return last;
}

// The seconds of video each encoder report in a log reached: the last
// "time=" of FFmpeg's statistics before the next report begins.
std::vector<double> ReportedTimes(const std::string& log) {
  std::vector<double> reached;
  const std::regex start("ffmpeg started on");
  std::vector<std::size_t> starts;
  for (std::sregex_iterator it(log.begin(), log.end(), start), end; it != end; ++it) starts.push_back(it->position());
  starts.push_back(log.size());
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    reached.push_back(LastReportedTime(log.substr(starts[i], starts[i + 1] - starts[i])));
  }
  return reached;
}

TEST(LongBatch, AKilledBatchIsTidiedAndContinuedWithTheKilledFileFromItsLastWholePart) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"first.mp4");
  rig.AddClip(L"clip_130s.mp4", L"long.mp4");
  const auto sources = rig.Sources();
  ASSERT_TRUE(rig.Start());
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));

  // Killed once the long file's first part is whole and its encoder has
  // reported 70 s: 10 s into its second part.
  const fs::path firstList = rig.base / kJobFolder / L"run1.csv";
  const fs::path firstReport = fs::path(kJobFolder) / L"run1.log";
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (SizeOr0(firstList) == 0) return false;
        const std::string report = rig.base.ReadFile(firstReport);
        return LastReportedTime(report.substr(report.size() > 8192 ? report.size() - 8192 : 0)) >= 70;
      },
      300s));
  rig.program->Kill();
  const fs::path encoder = rig.Tool(L"ffmpeg64.exe");
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(encoder.wstring()).empty(); }, 15s))
      << "the encoder went on after the program was killed";

  rig.program = std::make_unique<Program>(rig.exe.wstring(), rig.base.path().wstring());
  rig.window = rig.program->WaitForWindow();
  ASSERT_TRUE(rig.window);
  const std::optional<MessageBoxInfo> question = rig.program->WaitForMessageBox(120s);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->text, L"The last transcode batch was interrupted after 1 of 2 files. Continue it?");
  EXPECT_EQ(question->buttons, (std::vector<std::wstring>{L"&Yes", L"&No"}));
  // Tidied before the question: the first file's output and log, the killed
  // file's log; no output under a finished-looking name, no temporary report.
  EXPECT_EQ(rig.Outputs(LR"(first_.*_Uptime_\d+sec\.mp4)").size(), 1u);
  EXPECT_TRUE(rig.Outputs(LR"(long_.*\.mp4)").empty());
  EXPECT_EQ(rig.Outputs(LR"(long_07\.04\.2023_14-05-08\.log)").size(), 1u);
  EXPECT_TRUE(rig.Outputs(LR"(tavi-report-.*)").empty());
  ASSERT_TRUE(AnswerMessageBox(*question, IDYES));

  const std::optional<MessageBoxInfo> closing = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(closing);
  EXPECT_EQ(closing->text, L"Render is FINISHED!!!");
  const std::vector<std::wstring> outputs = rig.Outputs(LR"(long_07\.04\.2023_14-05-08_Uptime_\d+sec\.mp4)");
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(rig.Outputs(LR"(first_.*\.mp4)").size(), 1u) << "the first file is not transcoded again";
  EXPECT_EQ(rig.Outputs(LR"(.*\.mp4)").size(), 2u);
  // Of the program's own hidden items only the record of what it transcoded stays.
  EXPECT_EQ(rig.Outputs(LR"(\.(?!tavimorunder-transcoded$).*)").size(), 0u) << "no journal and no job folder stay";

  // One whole output: the frames of 130 s at the preset's 25 per second, as
  // an uninterrupted encode makes them, and sound of the same length.
  const Counted counted = Count(rig, rig.base / L"transcode_video" / outputs[0]);
  EXPECT_EQ(counted.videoFrames, 130 * 25);
  EXPECT_NEAR(counted.audioSeconds, counted.videoSeconds, 1.0 / 25);

  // The log holds both runs' reports; what the first reached beyond where
  // the second began was encoded twice.
  const std::string log = rig.base.ReadFile(fs::path(L"transcode_video") / L"long_07.04.2023_14-05-08.log");
  const std::vector<double> reached = ReportedTimes(log);
  ASSERT_EQ(reached.size(), 2u) << log.substr(0, 2000);
  std::smatch resumedAt;
  ASSERT_TRUE(std::regex_search(log, resumedAt, std::regex(R"(Command line:\s*\n[^\n]* -ss (\d+) )")));
  const double secondRunStart = std::stod(resumedAt[1]);
  EXPECT_GE(secondRunStart, 60.0);
  const double encodedTwice = reached[0] - secondRunStart;
  EXPECT_GE(encodedTwice, 10.0) << "the first run's report reached 70 s before the kill";
  EXPECT_LT(encodedTwice, 60.0);
  RecordProperty("encoded_twice_seconds", std::to_string(encodedTwice));
  RecordProperty("video_frames", std::to_string(counted.videoFrames));
  EXPECT_EQ(rig.Sources(), sources);
}

TEST(LongBatch, APausedEncoderTakesNoProcessorTimeAndTheBatchThenEndsAsUsual) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_130s.mp4", L"long.mp4");
  ASSERT_TRUE(rig.Start());
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  const HWND pause = FindControl(rig.window, L"Pause");
  const HWND transcode = rig.TranscodeButton();
  ASSERT_TRUE(pause);
  EXPECT_FALSE(IsShown(pause)) << "hidden while no batch runs";
  ASSERT_TRUE(PressAsync(transcode));
  ASSERT_TRUE(WaitUntil([&] { return TextOf(rig.window).find(L" %, ") != std::wstring::npos; }, 120s));
  ASSERT_TRUE(IsShown(pause));

  const fs::path encoder = rig.Tool(L"ffmpeg64.exe");
  std::vector<DWORD> encoders;
  ASSERT_TRUE(WaitUntil([&] { return !(encoders = ProcessesOf(encoder.wstring())).empty(); }, 30s));
  const std::unique_ptr<void, decltype(&CloseHandle)> process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, encoders[0]), &CloseHandle);
  const ProcessorClock clock(process.get(), encoder);

  ASSERT_TRUE(PressAsync(pause));
  ASSERT_TRUE(WaitUntil([&] { return CaptionOf(pause) == L"Resume"; }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(rig.window).ends_with(L", paused"); }, 10s)) << TextOf(rig.window);
  EXPECT_EQ(CaptionOf(transcode), L"Stop after this file");
  std::this_thread::sleep_for(500ms);  // a thread on its way into the suspension may finish its slice
  const double pausedAt = clock.Seconds();
  const std::uintmax_t partAt = SizeOr0(rig.base / kJobFolder / L"part00000.mp4") +
                                SizeOr0(rig.base / kJobFolder / L"part00001.mp4");
  std::this_thread::sleep_for(4s);
  const double pausedFor = clock.Seconds() - pausedAt;
  RecordProperty("paused_encoder_cpu_seconds_in_4s", std::to_string(pausedFor));
  if (clock.fromProc()) EXPECT_LT(pausedFor, 0.05) << "processor seconds of the paused encoder in 4 s";
  EXPECT_EQ(SizeOr0(rig.base / kJobFolder / L"part00000.mp4") + SizeOr0(rig.base / kJobFolder / L"part00001.mp4"),
            partAt)
      << "the paused encoder went on writing";
  EXPECT_EQ(TextOf(rig.window).find(L"left"), std::wstring::npos);

  ASSERT_TRUE(PressAsync(pause));
  EXPECT_TRUE(WaitUntil([&] { return CaptionOf(pause) == L"Pause"; }, 10s));
  const std::optional<MessageBoxInfo> closing = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(closing);
  EXPECT_EQ(closing->text, L"Render is FINISHED!!!");
  const std::vector<std::wstring> outputs = rig.Outputs(LR"(long_07\.04\.2023_14-05-08_Uptime_\d+sec\.mp4)");
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_FALSE(IsShown(pause)) << "hidden again after the batch";
  // Paused but never interrupted: its parts, sound included, come from one
  // encode, and join into what an encode in one piece makes. The sound's
  // priming (1024 samples of AAC at 48 kHz) stays trimmed: untrimmed, the
  // sound would run 21 ms past the picture.
  const Counted counted = Count(rig, rig.base / L"transcode_video" / outputs[0]);
  EXPECT_EQ(counted.videoFrames, 130 * 25);
  EXPECT_NEAR(counted.audioSeconds, counted.videoSeconds, 512.0 / 48000);
}

TEST(LongBatch, AClosePausedEndsAtOnceAndTheNextStartOffersToContinue) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_130s.mp4", L"long.mp4");
  ASSERT_TRUE(rig.Start());
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  const HWND pause = FindControl(rig.window, L"Pause");
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  ASSERT_TRUE(WaitUntil([&] { return TextOf(rig.window).find(L" %, ") != std::wstring::npos; }, 120s));
  ASSERT_TRUE(PressAsync(pause));
  ASSERT_TRUE(WaitUntil([&] { return CaptionOf(pause) == L"Resume"; }, 10s));

  PostMessageW(rig.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(rig.program->WaitForExit(15s, &exitCode)) << "a close while paused ends the program at once";
  EXPECT_EQ(exitCode, 0u);
  const fs::path encoder = rig.Tool(L"ffmpeg64.exe");
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(encoder.wstring()).empty(); }, 10s));
  EXPECT_TRUE(fs::exists(rig.base / L"transcode_video" / L".tavimorunder-batch")) << "the journal stays";

  rig.program = std::make_unique<Program>(rig.exe.wstring(), rig.base.path().wstring());
  ASSERT_TRUE(rig.program->WaitForWindow());
  const std::optional<MessageBoxInfo> question = rig.program->WaitForMessageBox(120s);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->text, L"The last transcode batch was interrupted after 0 of 1 files. Continue it?");
  ASSERT_TRUE(AnswerMessageBox(*question, IDNO));
  // Forgotten: no journal, no parts, no output; the report of the run is kept.
  EXPECT_TRUE(WaitUntil([&] { return rig.Outputs(LR"(\..*)").empty(); }, 10s));
  EXPECT_TRUE(rig.Outputs(LR"(.*\.mp4)").empty());
  EXPECT_EQ(rig.Outputs(LR"(long_07\.04\.2023_14-05-08\.log)").size(), 1u);
  EXPECT_TRUE(rig.program->NoMessageBoxWithin(2s));
}

}  // namespace
}  // namespace tavi::test

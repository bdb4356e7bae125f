// The time left that the caption shows during a batch, held against the
// batch's real end: four equal clips through the real FFmpeg, the caption
// read every 200 ms, and each reading during the second and third files
// compared with the time that then really remained until the closing box
// appeared.
#include <algorithm>
#include <iomanip>
#include <iostream>

#include "transcode_rig.h"
// After windows.h, which it needs.
#include <winioctl.h>

namespace tavi::test {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// "M:SS" (minutes 0 to 59) or "H:MM:SS", as the caption writes a time left.
const std::wstring kTimeLeft = L"[1-9][0-9]*:[0-5][0-9]:[0-5][0-9]|[1-5]?[0-9]:[0-5][0-9]";

// A time left in seconds, or nothing when `text` is not written as the caption writes one.
std::optional<int> SecondsIn(const std::wstring& text) {
  static const std::wregex pattern(kTimeLeft);
  if (!std::regex_match(text, pattern)) return std::nullopt;
  int seconds = 0;
  std::wistringstream fields(text);
  for (std::wstring field; std::getline(fields, field, L':');) seconds = seconds * 60 + std::stoi(field);
  return seconds;
}

struct CaptionReading {
  int file = 0, files = 0;
  std::optional<std::wstring> timeLeft;  // as written
  int percent = 0;
};

// What a caption that starts with `usual` says of the batch: file K of N, P %, and the time left once known.
std::optional<CaptionReading> ReadCaption(const std::wstring& caption, const std::wstring& usual) {
  static const std::wregex pattern(L" - file ([0-9]+) of ([0-9]+), ([0-9]+) %(, ([0-9:]+) left)?");
  if (caption.rfind(usual, 0) != 0) return std::nullopt;
  const std::wstring rest = caption.substr(usual.size());
  std::wsmatch match;
  if (!std::regex_match(rest, match, pattern)) return std::nullopt;
  CaptionReading reading{std::stoi(match[1]), std::stoi(match[2]), std::nullopt, std::stoi(match[3])};
  if (match[4].matched) reading.timeLeft = match[5].str();
  return reading;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

constexpr int kFiles = 4;

// One batch of equal clips as the caption showed it.
struct BatchRun {
  struct Reading {
    Clock::time_point at;
    int file;
    int secondsLeft;
  };
  std::vector<Reading> readings;           // those of the second and third files
  std::map<int, Clock::time_point> began;  // when the caption first named each file
  Clock::time_point end;                   // when the closing box appeared

  // The seconds each file took, from the caption's turn to it to its turn to
  // the next file, or to the box after the last.
  std::vector<double> FileSeconds() const {
    std::vector<double> seconds;
    for (int file = 1; file <= kFiles; ++file)
      seconds.push_back(SecondsBetween(began.at(file), file < kFiles ? began.at(file + 1) : end));
    return seconds;
  }

  // Whether the files took about as long as one another.
  bool EvenPace() const {
    const auto [fastest, slowest] = std::ranges::minmax(FileSeconds());
    return slowest <= 1.2 * fastest;
  }
};

std::string Described(const std::vector<double>& seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1);
  for (size_t i = 0; i < seconds.size(); ++i) text << (i ? ", " : "") << seconds[i] << " s";
  return text.str();
}

// Runs a batch of four equal clips, reading the caption every 200 ms until
// the closing box appears, and checks the caption's form on the way.
// Nothing when the batch did not run as it should.
std::optional<BatchRun> RunEqualClips() {
  // The sound goes through arealtime, which holds the encode to the clip's
  // own pace: each file takes its ten seconds however busy the machine is (as
  // long as it encodes faster than that), and only the tools' start varies
  // with the load of other programs.
  TranscodeRig rig("[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n"
                   "[CODECS_TRANSCODE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n"
                   "audio_nofade=-af arealtime -c:a aac\r\n"
                   "[TRANSCODE]\r\nfade=0\r\npad=0\r\n");
  const std::vector<std::wstring> stems = {L"a_first", L"b_second", L"c_third", L"d_fourth"};
  for (const std::wstring& stem : stems) rig.AddClip(L"clip_10s.mp4", stem + L".mp4");
  if (!rig.ready || !rig.Start()) {
    ADD_FAILURE() << "the program did not start with the real FFmpeg beside it";
    return std::nullopt;
  }
  const std::wstring usual = TextOf(rig.window);
  EXPECT_EQ(usual.rfind(L"Tavimorunder ", 0), 0u) << "the usual caption";
  if (!rig.WaitForTranscodeButton(true) || !PressAsync(rig.TranscodeButton())) {
    ADD_FAILURE() << "Transcode could not be pressed";
    return std::nullopt;
  }

  BatchRun run;
  bool estimateShown = false;
  std::optional<MessageBoxInfo> box;
  const auto deadline = Clock::now() + 180s;  // four times the batch's length: two batches stay within CTest's time
  while (!box && Clock::now() < deadline) {
    const auto at = Clock::now();
    const std::wstring caption = TextOf(rig.window);
    if (caption != usual) {
      const auto reading = ReadCaption(caption, usual);
      if (!reading || reading->files != kFiles) {
        ADD_FAILURE() << "not this batch's caption: " << caption;
        return std::nullopt;
      }
      run.began.emplace(reading->file, at);
      if (reading->timeLeft) {
        estimateShown = true;
        const auto seconds = SecondsIn(*reading->timeLeft);
        if (!seconds) {
          ADD_FAILURE() << "the time left is neither M:SS nor H:MM:SS: " << caption;
          return std::nullopt;
        }
        if (reading->file == 2 || reading->file == 3) {
          EXPECT_LT(*seconds, 3600) << "M:SS: this batch takes well under an hour: " << caption;
          run.readings.push_back({at, reading->file, *seconds});
        }
      } else {
        EXPECT_FALSE(estimateShown) << "the time left went missing again: " << caption;
      }
    }
    box = rig.program->WaitForMessageBox(200ms);
  }
  run.end = Clock::now();
  if (!box) {
    ADD_FAILURE() << "the batch did not end in time";
    return std::nullopt;
  }
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*box, IDOK);
  for (const std::wstring& stem : stems)
    EXPECT_EQ(rig.Outputs(RegexEscaped(stem) + L"_.*_Uptime_[0-9]+sec\\.mp4").size(), 1u) << stem;
  if (run.began.size() != kFiles) {
    ADD_FAILURE() << "the caption named " << run.began.size() << " of the " << kFiles << " files";
    return std::nullopt;
  }
  return run;
}

TEST(BatchEstimate, EqualFilesGetATimeLeftWithinAFifthOfTheRealOneFromTheSecondFileOn) {
  // The parser reads an hour's form as well: a slow machine's batch may show one.
  ASSERT_EQ(SecondsIn(L"1:02:03"), 3723);
  ASSERT_EQ(SecondsIn(L"07:00"), std::nullopt);

  // The estimate holds for a batch that keeps its pace. A burst of another
  // program's load while a file's tools start changes the time the batch
  // still needs as no estimate could foresee: such a batch is run once more,
  // and the second one is judged whatever its pace.
  std::optional<BatchRun> run;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    run = RunEqualClips();
    ASSERT_TRUE(run.has_value());
    if (run->EvenPace()) break;
    std::cout << "batch " << attempt << " kept no even pace, its files took " << Described(run->FileSeconds())
              << std::endl;
  }

  const auto inFile = [&](int file) {
    return std::ranges::count_if(run->readings, [&](const BatchRun::Reading& r) { return r.file == file; });
  };
  ASSERT_GE(inFile(2), 5) << "too few readings of the second file to judge the estimate";
  ASSERT_GE(inFile(3), 5) << "too few readings of the third file to judge the estimate";
  std::vector<double> errors, signedErrors;
  std::ostringstream readings;
  readings << std::fixed << std::setprecision(1);
  for (const BatchRun::Reading& reading : run->readings) {
    const double actual = SecondsBetween(reading.at, run->end);
    errors.push_back(std::abs(reading.secondsLeft - actual) / actual);
    signedErrors.push_back((reading.secondsLeft - actual) / actual);
    readings << "\n  file " << reading.file << ": " << actual << " s left, shown " << reading.secondsLeft << " s";
  }
  const double median = Median(errors);
  const auto [least, most] = std::ranges::minmax(errors);
  std::cout << std::fixed << std::setprecision(1) << "time left against the real end, " << run->readings.size()
            << " readings during files 2 and 3 of a batch whose files took " << Described(run->FileSeconds())
            << ": error median " << median * 100 << " %, min " << least * 100 << " %, max " << most * 100
            << " %, signed median " << Median(signedErrors) * 100 << " %" << std::endl;
  EXPECT_LE(median, 0.20) << "the readings:" << readings.str();
}

// A file of `bytes` bytes that holds no data at all: sparse where the file
// system allows it, so that it takes no room.
bool MakeEmptyFile(const fs::path& file, long long bytes) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER size{};
  size.QuadPart = bytes;
  const bool sized = SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
  CloseHandle(handle);
  return sized;
}

TEST(BatchEstimate, AHugeFileNoToolCanReadNeitherInflatesTheTimeLeftNorEmptiesIt) {
  // A clip, a 3 GB file of nothing (no tool reads a duration from it, and its
  // encode fails at once), and the same clip again, each clip at its own pace.
  TranscodeRig rig("[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n"
                   "[CODECS_TRANSCODE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n"
                   "audio_nofade=-af arealtime -c:a aac\r\n"
                   "[TRANSCODE]\r\nfade=0\r\npad=0\r\n");
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"a_first.mp4");
  ASSERT_TRUE(MakeEmptyFile(rig.base / L"capture_video" / L"b_sparse.mp4", 3LL << 30));
  rig.AddClip(L"clip_10s.mp4", L"c_third.mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const std::wstring usual = TextOf(rig.window);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true) && PressAsync(rig.TranscodeButton()));
  const auto pressed = Clock::now();

  struct Reading {
    double at;  // seconds since the press
    int file;
    int percent;
    int secondsLeft;
  };
  std::vector<Reading> readings;
  std::optional<MessageBoxInfo> box;
  const auto deadline = pressed + 180s;
  while (!box && Clock::now() < deadline) {
    const auto at = Clock::now();
    const auto reading = ReadCaption(TextOf(rig.window), usual);
    if (reading && reading->timeLeft)
      if (const auto seconds = SecondsIn(*reading->timeLeft))
        readings.push_back({SecondsBetween(pressed, at), reading->file, reading->percent, *seconds});
    box = rig.program->WaitForMessageBox(200ms);
  }
  const double end = SecondsBetween(pressed, Clock::now());
  ASSERT_TRUE(box.has_value()) << "the batch did not end in time";
  EXPECT_EQ(box->text.rfind(L"Render is FINISHED!!!\n\nThese files were not transcoded:\nb_sparse.mp4: ", 0), 0u)
      << box->text;
  AnswerMessageBox(*box, IDOK);

  std::ostringstream shown;
  std::vector<double> thirdFileShares;  // of the time that really remained
  for (const Reading& r : readings) {
    shown << "\n  " << std::fixed << std::setprecision(1) << r.at << " s, file " << r.file << ", " << r.percent
          << " %: " << r.secondsLeft << " s left";
    // With the huge file weighing as much as a clip, the estimate falls
    // below ten times the time so far once the first clip is three tenths
    // done (10 % of the batch): the huge file may lift it no further. (Before
    // that, a batch barely begun gives long estimates whatever its files.)
    // The program counts from a moment after the press, and rounds to the second.
    if (r.file > 1 || r.percent >= 10)
      EXPECT_LE(r.secondsLeft, 10 * r.at + 1) << "at " << r.at << " s, file " << r.file;
    if (r.file == 3 && end - r.at >= 3) thirdFileShares.push_back(r.secondsLeft / (end - r.at));
  }
  std::cout << "time left during a batch with a 3 GB file of nothing, " << end << " s in all:" << shown.str()
            << std::endl;
  // Counted as done, the huge file would leave next to nothing to do: the
  // last clip would show "0:00 left" all along. How close the estimate comes
  // depends on how long the tools take to start on a busy machine; it must
  // not vanish.
  ASSERT_GE(thirdFileShares.size(), 5u) << "too few readings of the third file" << shown.str();
  EXPECT_GE(Median(thirdFileShares), 0.5) << "once the huge file failed, the clip left is estimated" << shown.str();
}

}  // namespace
}  // namespace tavi::test

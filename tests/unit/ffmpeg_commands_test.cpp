/*
 * Checks the command lines, paths and settings values made for FFmpeg, its probe tool and the
 * emulator. The functions only put strings together from the folders and names they are given, so
 * the tests compare whole strings, down to the blanks and quotes. What matters is that the started
 * program splits the line as intended: paths with blanks stay whole, and options stay apart.
 */
#include "tools/ffmpeg_commands.h"

#include <gtest/gtest.h>

namespace {

using namespace tavi;

TEST(NvencProbe, QuotesOnlyTheThreePaths) {
  // The encoder's name and the options stay outside the quotes. The file that the probe writes
  // must be the same path that NvencProbeOutput gives, or a caller would look for the result in
  // the wrong place.
  EXPECT_EQ(NvencProbeCommandLine(L"C:\\My Tools\\ffmpeg", L"ffmpeg64", kNvencH264Encoder),
            L"\"C:\\My Tools\\ffmpeg\\ffmpeg64\" -y -i \"C:\\My Tools\\ffmpeg\\cuda.jpg\" -c:v h264_nvenc "
            L"\"C:\\My Tools\\ffmpeg\\test.mp4\"");
  EXPECT_EQ(NvencProbeCommandLine(L"C:\\\\ffmpeg", L"ffmpeg", kNvencHevcEncoder),
            L"\"C:\\\\ffmpeg\\ffmpeg\" -y -i \"C:\\\\ffmpeg\\cuda.jpg\" -c:v hevc_nvenc \"C:\\\\ffmpeg\\test.mp4\"");
  EXPECT_EQ(NvencProbeOutput(L"C:\\My Tools\\ffmpeg"), L"C:\\My Tools\\ffmpeg\\test.mp4");
}

TEST(ToolValues, EncoderDurationProbeAndEmulator) {
  // The settings value is a relative path and carries ".exe", unlike the program in the command
  // lines built here, which goes without it.
  EXPECT_EQ(EncoderIniValue(L"ffmpeg64"), L"..\\ffmpeg\\ffmpeg64.exe");
  EXPECT_EQ(EncoderIniValue(L"ffmpeg"), L"..\\ffmpeg\\ffmpeg.exe");
  EXPECT_EQ(DurationProbeProgram(L"C:\\T\\ffmpeg"), L"C:\\T\\ffmpeg\\ffprobe.exe");
  EXPECT_EQ(DurationProbeArguments(L"C:\\T\\capture_video\\my clip.mp4"),
            L"-v quiet -select_streams 0 -show_entries stream=duration -of default=noprint_wrappers=1:nokey=1 "
            L"\"C:\\T\\capture_video\\my clip.mp4\"");
  EXPECT_EQ(EmulatorCommandLine(L"C:\\My Games\\UNREAL"), L"\"C:\\My Games\\UNREAL\\Unreal.exe\"");
}

// On 64-bit Windows the 64-bit name is also the answer when neither program is there. On 32-bit
// Windows a 64-bit program is passed over, even when it is the only one found.
TEST(EncoderName, A64BitProgramTakesThePlainNameOnlyWhenItIsTheOnlyOneThere) {
  struct Case {
    bool windows64, has64, hasPlain;
    const wchar_t* name;
  };
  for (const Case& c : {Case{true, true, true, L"ffmpeg64"}, Case{true, true, false, L"ffmpeg64"},
                        Case{true, false, true, L"ffmpeg"}, Case{true, false, false, L"ffmpeg64"},
                        Case{false, true, false, L"ffmpeg"}, Case{false, false, false, L"ffmpeg"}})
    EXPECT_EQ(EncoderName(c.windows64, c.has64, c.hasPlain), c.name) << c.windows64 << c.has64 << c.hasPlain;
  EXPECT_EQ(EncoderProgramPath(L"C:\\T\\ffmpeg", L"ffmpeg64"), L"C:\\T\\ffmpeg\\ffmpeg64.exe");
}

struct FfreportCase {
  const wchar_t* outputBase;
  const wchar_t* value;
};

class Ffreport : public ::testing::TestWithParam<FfreportCase> {};

TEST_P(Ffreport, NamesTheLogSoFfmpegReadsBackExactlyThatPath) {
  EXPECT_EQ(FfreportValue(GetParam().outputBase), GetParam().value);
}

// FFmpeg takes the value apart again, so it has to be escaped. The quotes keep the colon of the
// drive from ending the file name. A quote in the name closes the quoted text, stands escaped and
// opens it again: it's becomes it'\''s. FFmpeg replaces %p and %t in the name, so each percent
// sign is doubled; the three in "100%p_%%" become six.
INSTANTIATE_TEST_SUITE_P(
    Names, Ffreport,
    ::testing::Values(
        FfreportCase{L"C:\\T\\transcode_video\\clip_07.04.2023_14-05-08",
                     L"file='C:\\T\\transcode_video\\clip_07.04.2023_14-05-08.log'"},
        FfreportCase{L"C:\\My Dir\\my clip_x", L"file='C:\\My Dir\\my clip_x.log'"},
        FfreportCase{L"C:\\T\\it's", L"file='C:\\T\\it'\\''s.log'"},
        FfreportCase{L"C:\\T\\100%p_%%", L"file='C:\\T\\100%%p_%%%%.log'"},
        FfreportCase{L"C:\\T\\'a b'%t:\u00e9", L"file='C:\\T\\'\\''a b'\\''%%t:\u00e9.log'"}));

// One transcode job's command line: the program quoted, "-report" and the
// progress pipe where asked for, the input, the filters, the presets and the
// output. Progress reporting adds its option and the pipe's name, and nothing
// else; empty presets keep their separating blanks.
TEST(TranscodeCommandLine, PutsEachPartInItsPlace) {
  // The program folder already ends in a backslash, and the output has no extension, as ".mp4" is
  // added later. The fade text starts with a comma because it goes on in the same filter chain as
  // the scaling, so it must follow that text without a blank. The progress pipe is not set here
  // and stays empty.
  const TranscodeCommand sample{
      L"C:\\Program Files\\Tavi\\",
      L"ffmpeg64",
      false,
      L"C:\\Work\\capture_video\\my clip.mp4",
      L"-filter_complex scale=-2:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2",
      L",fade=type=out:duration=1:start_time=11[v];[0:a]afade=type=out:duration=1:start_time=11[a] -map [v] -map [a]",
      L"-c:v libx264 -crf 15",
      L"-c:a aac -b:a 320k",
      L"C:\\Work\\transcode_video\\my clip_07.04.2023_14-05-08"};
  const std::wstring program = L"\"C:\\Program Files\\Tavi\\ffmpeg\\ffmpeg64\"";
  // This piece and the input bring their own leading blank, so they can be joined or left out
  // without leaving a double one.
  const std::wstring progress = L" -progress \"\\\\.\\pipe\\tavimorunder-progress-12-3\"";
  const std::wstring input = L" -i \"C:\\Work\\capture_video\\my clip.mp4\"";
  const std::wstring output = L"\"C:\\Work\\transcode_video\\my clip_07.04.2023_14-05-08.mp4\"";
  const std::wstring scaledTo1080 = input + L" -filter_complex scale=-2:1080 -c:v libx264 -crf 15 -c:a aac -b:a 320k " + output;
  struct CommandCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(TranscodeCommand&);
    std::wstring expected;
  };
  const CommandCase cases[] = {
      {"without report", [](TranscodeCommand&) {},
       program + input +
           L" -filter_complex scale=-2:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2"
           L",fade=type=out:duration=1:start_time=11[v];[0:a]afade=type=out:duration=1:start_time=11[a] "
           L"-map [v] -map [a] -c:v libx264 -crf 15 -c:a aac -b:a 320k " + output},
      {"with report and no fade",
       [](TranscodeCommand& c) {
         c.Report = true;
         c.FfmpegName = L"ffmpeg";
         c.FadeFilter.clear();
         c.ScaleFilter = L"-filter_complex scale=-2:1080";
       },
       L"\"C:\\Program Files\\Tavi\\ffmpeg\\ffmpeg\" -report" + scaledTo1080},
      {"with progress report",
       [](TranscodeCommand& c) {
         c.FadeFilter.clear();
         c.ScaleFilter = L"-filter_complex scale=-2:1080";
         c.ProgressUrl = L"\\\\.\\pipe\\tavimorunder-progress-12-3";
       },
       program + progress + scaledTo1080},
      {"with progress report and report",
       [](TranscodeCommand& c) {
         c.FadeFilter.clear();
         c.ScaleFilter = L"-filter_complex scale=-2:1080";
         c.ProgressUrl = L"\\\\.\\pipe\\tavimorunder-progress-12-3";
         // Set after the pipe's name, yet "-report" comes first in the expected line: the order of
         // the options is fixed.
         c.Report = true;
       },
       program + L" -report" + progress + scaledTo1080},
      {"empty presets",
       [](TranscodeCommand& c) {
         c.VideoArgs.clear();
         c.AudioArgs.clear();
         c.FadeFilter.clear();
         // Each preset and the output are preceded by one blank, so with both presets empty three
         // blanks in a row remain.
         c.ScaleFilter = L"-filter_complex scale=-2:";
       },
       program + input + L" -filter_complex scale=-2:   " + output},
  };
  for (const CommandCase& c : cases) {
    // Each case changes a fresh copy, so nothing cleared or set in one carries over to the next.
    TranscodeCommand command = sample;
    c.change(command);
    EXPECT_EQ(TranscodeCommandLine(command), c.expected) << c.name;
  }
}

}  // namespace

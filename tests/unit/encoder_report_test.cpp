/*
 * Checks how the end of an FFmpeg report is boiled down to one line that tells a user why an
 * encode failed. ReportErrorLine gets the tail of the report and the input's path, and the
 * output's path where wanted, and gives back the chosen line without its path or bracketed prefix,
 * or nothing when no line explains the failure. The samples differ in which lines compete: errors
 * about the input, errors of the encoder, and plain frame lines. Further tests cover OneShortLine,
 * which folds and shortens text, and the name of the temporary report.
 */
#include "transcode/encoder_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace tavi;

// This must be the same path as in the sample reports below, because a line about the input is
// known by the path it starts with.
const std::wstring kInput = L"C:\\T\\capture_video\\cut.mp4";

// Report endings as FFmpeg 4.1 for Windows wrote them for failed encodes of
// our test clips (paths shortened).
const char kNotAVideo[] =
    "Opening an input file: C:\\T\\capture_video\\cut.mp4.\r\n"
    "[NULL @ 0000000000cb49c0] Opening 'C:\\T\\capture_video\\cut.mp4' for reading\r\n"
    "[file @ 0000000000cb5340] Setting default whitelist 'file,crypto'\r\n"
    "[mov,mp4,m4a,3gp,3g2,mj2 @ 0000000000cb49c0] Format mov,mp4,m4a,3gp,3g2,mj2 detected only with low score of 1, "
    "misdetection possible!\r\n"
    "[mov,mp4,m4a,3gp,3g2,mj2 @ 0000000000cb49c0] moov atom not found\r\n"
    "[AVIOContext @ 0000000000cbd800] Statistics: 0 bytes read, 0 seeks\r\n"
    "C:\\T\\capture_video\\cut.mp4: Invalid data found when processing input\r\n";

// Two lines start with the input's path, and the later one is expected. The decoder's errors and
// "Conversion failed!" follow it, so taking simply the last error of the report would give the
// wrong line.
const char kCutAfterItsIndex[] =
    "Press [q] to stop, [?] for help\r\n"
    "cur_dts is invalid (this is harmless if it occurs once at the start per stream)\r\n"
    "C:\\T\\capture_video\\cut.mp4: corrupt input packet in stream 0\r\n"
    "[mov,mp4,m4a,3gp,3g2,mj2 @ 0000000000cb4a00] stream 1, offset 0x2831: partial file\r\n"
    "C:\\T\\capture_video\\cut.mp4: Invalid data found when processing input\r\n"
    "[h264 @ 0000000000d81f80] Invalid NAL unit size (6082 > 4033).\r\n"
    "[h264 @ 0000000000d81f80] Error splitting the input into NAL units.\r\n"
    "Error while decoding stream #0:0: Invalid data found when processing input\r\n"
    "Cannot determine format of input stream 0:0 after EOF\r\n"
    "Error marking filters as finished\r\n"
    "[AVIOContext @ 0000000000cbd840] Statistics: 7960 bytes read, 0 seeks\r\n"
    "Conversion failed!\r\n";

// Nothing here names the input file. The missing library comes first and the failed output stream
// follows from it, which is why the earlier line has to be chosen.
const char kNoNvenc[] =
    "[Parsed_scale_0 @ 000000000314e480] w:320 h:240 fmt:yuv420p sar:1/1 -> w:960 h:720 fmt:yuv420p sar:1/1\r\n"
    "[h264_nvenc @ 0000000000cf2ac0] Cannot load nvcuda.dll\r\n"
    "[h264_nvenc @ 0000000000cf2ac0] Nvenc unloaded\r\n"
    "Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0 - maybe incorrect "
    "parameters such as bit_rate, rate, width or height\r\n"
    "[AVIOContext @ 0000000000d9aac0] Statistics: 0 seeks, 0 writeouts\r\n"
    "[aac @ 0000000000d0ef80] 2 frames left in the queue on closing\r\n"
    "Conversion failed!\r\n";

// An encoder killed while it worked: per-frame lines, and a progress line
// that FFmpeg rewrites with a carriage return.
const char kKilled[] =
    "cur_dts is invalid (this is harmless if it occurs once at the start per stream)\r\n"
    "[libx264 @ 0000000000cebec0] frame= 430 QP=15.49 NAL=0 Slice:B Poc:358 I:3    P:137  SKIP:2560 size=293 bytes\r\n"
    "[h264 @ 0000000000d7aec0] nal_unit_type: 1(Coded slice of a non-IDR picture), nal_ref_idc: 2\r\n"
    "frame=  431 fps= 86 q=29.0 size=     256kB time=00:00:16.52 bitrate= 126.9kbits/s speed=3.3x    \r"
    "[libx264 @ 0000000000cebec0] frame= 431 QP=16.59 NAL=2 Slice:P Poc:368 I:206  P:226  SKIP:2268";

// Harmless lines to push an earlier error away from the end of a report. The number in them
// changes nothing but the text.
std::string FrameLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "[libx264 @ 0] frame= " + std::to_string(i) + " QP=15.00\n";
  return lines;
}

struct ReportCase {
  const char* name;
  std::string tail;
  std::optional<std::wstring> reason;
};

class ReportError : public ::testing::TestWithParam<ReportCase> {};

// The output's path is left out here; the test that needs it passes it as the third argument.
TEST_P(ReportError, IsTheLineThatSaysWhy) { EXPECT_EQ(ReportErrorLine(GetParam().tail, kInput), GetParam().reason); }

// LongUtf8Line is cut to 160 characters, counted after decoding. The text up to the last backslash
// has 25, with the six UTF-8 bytes of the folder name counting as three letters, and the dots take
// 3. So 160 - 3 - 25 = 132 of the 200 letters remain. In OldErrorOnly, 25 frame lines after the
// error are enough to put it out of reach. Killed has lines from the decoder and the encoder but
// none that tells of an error, so there is no reason to show.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportError,
    ::testing::Values(
        ReportCase{"NotAVideo", kNotAVideo, L"Invalid data found when processing input"},
        // FFmpeg's last word about the input wins over the decoder's details.
        ReportCase{"CutAfterItsIndex", kCutAfterItsIndex, L"Invalid data found when processing input"},
        // Without one, the first error of the closing lines: the cause, not its consequences.
        ReportCase{"NoNvenc", kNoNvenc, L"Cannot load nvcuda.dll"},
        // A driver too old for this FFmpeg.
        ReportCase{"OldDriver",
                   "[h264_nvenc @ 0000000000d2e940] Driver does not support the required nvenc API version. "
                   "Required: 9.0 Found: 8.1\r\n[h264_nvenc @ 0000000000d2e940] The minimum required Nvidia driver "
                   "for nvenc is 390.77 or newer\r\nConversion failed!\r\n",
                   L"Driver does not support the required nvenc API version. Required: 9.0 Found: 8.1"},
        ReportCase{"Killed", kKilled, std::nullopt},
        // An error far above the closing lines belongs to something FFmpeg got over.
        ReportCase{"OldErrorOnly", "[h264 @ 0] error while decoding MB 1 2\n" + FrameLines(25), std::nullopt},
        ReportCase{"Empty", "", std::nullopt},
        // The line is cut to one short line; UTF-8 in paths is decoded.
        ReportCase{"LongUtf8Line",
                   "[file @ 0] Could not open 'C:\\T\\\xd0\x9a\xd0\xb8\xd1\x80\\" + std::string(200, 'a') + "'\n",
                   L"Could not open 'C:\\T\\\u041a\u0438\u0440\\" + std::wstring(160 - 3 - 25, L'a') + L"..."}),
    [](const auto& info) { return std::string(info.param.name); });

// An output name the system refuses (here: longer than a name may be).
TEST(ReportError, AboutTheOutputIsTheReasonWithoutTheOutputsPath) {
  // The file name has 236 + 24 = 260 characters, and NTFS allows 255.
  const std::wstring output = L"C:\\T\\transcode_video\\" + std::wstring(236, L'x') + L"_07.04.2023_14-05-08.mp4";
  // Copying wide characters one by one into a narrow string is right only because this path is
  // plain ASCII; other letters would have to be encoded as UTF-8.
  const std::string tail = "Stream mapping:\r\n  Stream #0:0 -> #0:0 (h264 (native) -> h264 (libx264))\r\n" +
                           std::string(output.begin(), output.end()) + ": No such file or directory\r\n";
  EXPECT_EQ(ReportErrorLine(tail, kInput, output), L"No such file or directory");
}

// The limit includes the three dots: eleven letters with a limit of 10 keep seven. Text of exactly
// ten stays whole. In "abcdef ghijk" the first seven characters end in a blank, which is dropped,
// so the result is only nine long.
TEST(OneShortLine, FoldsBlanksAndControlsAndCutsAtTheLimit) {
  EXPECT_EQ(OneShortLine(L"  two\r\nlines\tand   blanks  "), L"two lines and blanks");
  EXPECT_EQ(OneShortLine(L"abcdefghij", 10), L"abcdefghij");
  EXPECT_EQ(OneShortLine(L"abcdefghijk", 10), L"abcdefg...");
  EXPECT_EQ(OneShortLine(L"abcdef ghijk", 10), L"abcdef...") << "no blank before the dots";
  EXPECT_EQ(OneShortLine(L""), L"");
}

// Only the file name is ASCII; the folder is passed on unchanged with its umlaut. Both numbers go
// into the name, so a difference in either one keeps two reports apart.
TEST(TemporaryReportPath, PlainAsciiInTheTranscodeFolder) {
  const std::wstring path = TemporaryReportPath(L"C:\\\u00c4\\transcode_video", 123456789ULL, 3);
  EXPECT_EQ(path, L"C:\\\u00c4\\transcode_video\\tavi-report-123456789-3.log");
  EXPECT_NE(TemporaryReportPath(L"D", 1, 2), TemporaryReportPath(L"D", 1, 3));
  EXPECT_NE(TemporaryReportPath(L"D", 1, 2), TemporaryReportPath(L"D", 2, 2));
}

}  // namespace

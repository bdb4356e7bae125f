/*
 * Checks what a capture session hands to the emulator: the ffmpeg parameter string, the output
 * file pattern and the list of ini writes. The parameter string grows from left to right, from the
 * start offset through the video filters and the audio filters to the video preset and the audio
 * preset, and these tests compare it whole, blanks included. Size and codec come in as item
 * numbers; a number without a row gives no string at all, except that the raw video item needs no
 * codec.
 */
#include "capture/capture_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tavi;

// Each preset is a distinct marker, so the result shows which one was picked and where it was put.
const CapturePresets kPresets{L"<x264>", L"<x265>", L"<h264>", L"<h265>", L"<audio>"};

constexpr wchar_t kNoFade[] = L" -af volume=2.500000";
// Opens with a comma, not a blank, because it carries on the -vf chain that the scale or pad
// filter left open; the blank before -af ends that chain.
constexpr wchar_t kFade[] = L",reverse,fade=t=in:st=0:d=1,reverse -af volume=2.500000,areverse,afade=t=in:st=0:d=1,areverse";

struct SizeRow {
  const wchar_t* width;
  const wchar_t* height;
  // The 16:9 width for the height, cut down to a whole number: 576 * 16 / 9 = 1024, but 3840 * 16
  // / 9 = 6826.67 gives 6826. The picture's own width is 5/4 of the height.
  const wchar_t* padWidth;
};

// Written out here rather than derived, so a wrong row or pad width shows.
constexpr SizeRow kRows[12] = {
    {L"720", L"576", L"1024"},   {L"900", L"720", L"1280"},   {L"1350", L"1080", L"1920"},
    {L"1440", L"1152", L"2048"}, {L"1800", L"1440", L"2560"}, {L"2160", L"1728", L"3072"},
    {L"2700", L"2160", L"3840"}, {L"2880", L"2304", L"4096"}, {L"3600", L"2880", L"5120"},
    {L"4320", L"3456", L"6144"}, {L"4800", L"3840", L"6826"}, {L"5400", L"4320", L"7680"},
};

TEST(CaptureFfmpegParm, EverySizeRowWithBothCheckBoxes) {
  for (int item = 0; item < 12; ++item) {
    const SizeRow& row = kRows[item];
    for (bool pad : {false, true}) {
      for (bool fade : {false, true}) {
        std::wstring expected = std::wstring(L"-ss 00:00:00.500 -vf scale=") + row.width + L":" + row.height;
        // The pad filter stands between scale and fade and keeps the height, so the bars go to the
        // left and right only.
        if (pad) expected += std::wstring(L",pad=") + row.padWidth + L":" + row.height + L":(ow-iw)/2:(oh-ih)/2";
        expected += std::wstring(fade ? kFade : kNoFade) + L" <h264> <audio>";
        EXPECT_EQ(CaptureFfmpegParm(item, 2, pad, fade, kPresets), expected)
            << "item " << item << " pad " << pad << " fade " << fade;
      }
    }
  }
}

TEST(CaptureFfmpegParm, WorkedStringsOfTheStreamSize) {
  EXPECT_EQ(CaptureFfmpegParm(4, 0, false, false, kPresets),
            L"-ss 00:00:00.500 -vf scale=1800:1440 -af volume=2.500000 <x264> <audio>");
  EXPECT_EQ(CaptureFfmpegParm(4, 1, true, false, kPresets),
            L"-ss 00:00:00.500 -vf scale=1800:1440,pad=2560:1440:(ow-iw)/2:(oh-ih)/2 -af volume=2.500000 <x265> <audio>");
  EXPECT_EQ(CaptureFfmpegParm(4, 2, false, true, kPresets),
            L"-ss 00:00:00.500 -vf scale=1800:1440,reverse,fade=t=in:st=0:d=1,reverse "
            L"-af volume=2.500000,areverse,afade=t=in:st=0:d=1,areverse <h264> <audio>");
  EXPECT_EQ(CaptureFfmpegParm(4, 3, true, true, kPresets),
            L"-ss 00:00:00.500 -vf scale=1800:1440,pad=2560:1440:(ow-iw)/2:(oh-ih)/2,reverse,fade=t=in:st=0:d=1,reverse "
            L"-af volume=2.500000,areverse,afade=t=in:st=0:d=1,areverse <h265> <audio>");
}

// Item 12 decides before the codec is looked at: -1 and 4 name no codec, yet the string still
// comes out.
TEST(CaptureFfmpegParm, RawVideoCopiesTheStreamWhateverTheRest) {
  for (int codec : {-1, 0, 3, 4}) {
    for (bool pad : {false, true}) {
      for (bool fade : {false, true}) {
        EXPECT_EQ(CaptureFfmpegParm(12, codec, pad, fade, kPresets), L"-ss 00:00:00.500 -c copy");
      }
    }
  }
}

// Item 13 is one past the raw video item and codec 4 one past the last codec; either alone is
// enough for no result.
TEST(CaptureFfmpegParm, NothingToComposeWithoutSizeRowOrCodec) {
  EXPECT_EQ(CaptureFfmpegParm(-1, 0, false, false, kPresets), std::nullopt);
  EXPECT_EQ(CaptureFfmpegParm(13, 0, false, false, kPresets), std::nullopt);
  EXPECT_EQ(CaptureFfmpegParm(0, -1, false, false, kPresets), std::nullopt);
  EXPECT_EQ(CaptureFfmpegParm(11, 4, true, true, kPresets), std::nullopt);
}

TEST(CaptureFfmpegParm, EmptyPresetsKeepTheirSeparatingBlanks) {
  const CapturePresets blank{L"", L"", L"", L"", L""};
  // Two blanks end the string, one before each of the two empty presets.
  EXPECT_EQ(CaptureFfmpegParm(0, 0, false, false, blank), L"-ss 00:00:00.500 -vf scale=720:576 -af volume=2.500000  ");
  const CapturePresets noAudio{L"<x264>", L"", L"", L"", L""};
  EXPECT_EQ(CaptureFfmpegParm(0, 0, false, false, noAudio),
            L"-ss 00:00:00.500 -vf scale=720:576 -af volume=2.500000 <x264> ");
}

TEST(CaptureOutputPattern, DateTimeAndContainer) {
  // Day, month and time are padded to two digits, and the last field, 500 here and 0 below, leaves
  // no trace in the name.
  EXPECT_EQ(CaptureOutputPattern({2024, 3, 5, 14, 7, 9, 500}, false), L"..\\capture_video\\video_05.03.2024_14-07-09_#.mp4");
  EXPECT_EQ(CaptureOutputPattern({2024, 3, 5, 14, 7, 9, 0}, true), L"..\\capture_video\\video_05.03.2024_14-07-09_#.avi");
  EXPECT_EQ(CaptureOutputPattern({2023, 11, 30, 0, 0, 0, 0}, false), L"..\\capture_video\\video_30.11.2023_00-00-00_#.mp4");
}

TEST(EmulatorSessionWrites, EightWritesInTheirOrder) {
  EmulatorSessionValues values;
  values.TapeTraps = true;
  values.TapeAutoStart = false;
  values.StereoItem = 1;
  values.FfmpegParm = L"-ss 00:00:00.500 -c copy";
  values.FfmpegVout = L"..\\capture_video\\video_05.03.2024_14-07-09_#.avi";
  const std::vector<IniWrite> expected{
      {L"VIDEO", L"Border", L"3"},
      {L"VIDEO", L"video", L"double"},
      {L"VIDEO", L"driver", L"blt"},
      {L"MISC", L"TapeTraps", L"1"},
      {L"MISC", L"TapeAutoStart", L"0"},
      {L"AY", L"Stereo", L"ACB"},
      {L"VIDEO", L"ffmpeg.parm", L"-ss 00:00:00.500 -c copy"},
      {L"VIDEO", L"ffmpeg.vout", L"..\\capture_video\\video_05.03.2024_14-07-09_#.avi"},
  };
  // The vectors are compared whole, so order counts; the tests below pick writes by their index.
  EXPECT_EQ(EmulatorSessionWrites(values), expected);

  values.TapeTraps = false;
  values.TapeAutoStart = true;
  const auto flipped = EmulatorSessionWrites(values);
  EXPECT_EQ(flipped[3].value, L"0");
  EXPECT_EQ(flipped[4].value, L"1");
}

// Write 5 is the stereo one. Items -1 and 4 lie outside the table and fall back to mono, the same
// text as item 3.
TEST(EmulatorSessionWrites, StereoByItemAndMonoWithoutOne) {
  const std::pair<int, const wchar_t*> cases[] = {{0, L"ABC"}, {1, L"ACB"}, {2, L"BAC"},
                                                  {3, L"mono"}, {-1, L"mono"}, {4, L"mono"}};
  for (const auto& [item, text] : cases) {
    EmulatorSessionValues values;
    values.StereoItem = item;
    EXPECT_EQ(EmulatorSessionWrites(values)[5], (IniWrite{L"AY", L"Stereo", text})) << item;
  }
}

}  // namespace

/*
 * Checks the values a transcode job collects before its command line is built: target size, video
 * and audio arguments, and filters. Each Apply call turns a chosen item into text stored in
 * TranscodeJobValues, and an unknown resolution or codec item leaves the stored text alone. The
 * last test carries one clip through all steps, from the probe output to the command line, the log
 * setting and the final file name.
 */
#include "transcode/transcode_job_values.h"

#include <gtest/gtest.h>

#include "tools/ffmpeg_commands.h"
#include "transcode/fade_filter.h"
#include "transcode/output_names.h"

namespace {

using namespace tavi;

// The marked texts stand in for real presets, so a comparison shows which field was picked.
const TranscodePresets kPresets{L"<x264>", L"<x265>", L"<h264>", L"<h265>", L"<fade>", L"<nofade>"};

TEST(TranscodeJobValues, ResolutionRowsAndOtherItemsKeepTheLastJob) {
  // One object serves all rows, so the values of the last valid row are what the unknown items
  // below must leave in place.
  TranscodeJobValues values;
  const struct {
    int item;
    const wchar_t* width;
    const wchar_t* height;
  } rows[] = {{0, L"1280", L"720"}, {1, L"1920", L"1080"}, {2, L"3840", L"2160"}, {3, L"7680", L"4320"}};
  for (const auto& row : rows) {
    values.ApplyResolution(row.item);
    EXPECT_EQ(values.TargetWidth, row.width);
    EXPECT_EQ(values.TargetHeight, row.height);
  }
  // One item below the range, one just past its end and one far beyond.
  for (int item : {-1, 4, 11}) {
    values.ApplyResolution(item);
    EXPECT_EQ(values.TargetWidth, L"7680") << item;
    EXPECT_EQ(values.TargetHeight, L"4320") << item;
  }
}

TEST(TranscodeJobValues, CodecItemsAndOtherItemsKeepTheLastJob) {
  TranscodeJobValues values;
  // With no earlier job there is nothing to keep, so the arguments stay empty.
  values.ApplyCodec(-1, kPresets);
  EXPECT_EQ(values.VideoArgs, L"");
  const std::pair<int, const wchar_t*> cases[] = {{0, L"<x264>"}, {1, L"<x265>"}, {2, L"<h264>"}, {3, L"<h265>"}};
  for (const auto& [item, preset] : cases) {
    values.ApplyCodec(item, kPresets);
    EXPECT_EQ(values.VideoArgs, preset);
  }
  values.ApplyCodec(4, kPresets);
  EXPECT_EQ(values.VideoArgs, L"<h265>");
}

TEST(TranscodeJobValues, AudioFadesWithFadeOutOrForAnExactAviExtension) {
  // Only the last extension counts, with its dot and in lower case: clip.AVI, clip.avi.mp4 and a
  // bare avi all keep the unfaded audio unless fade-out is on.
  const struct {
    bool fadeOut;
    const wchar_t* entry;
    const wchar_t* audio;
  } cases[] = {
      {true, L"clip.mp4", L"<fade>"},     {false, L"clip.mp4", L"<nofade>"}, {false, L"clip.avi", L"<fade>"},
      {true, L"clip.avi", L"<fade>"},     {false, L"clip.AVI", L"<nofade>"}, {false, L"clip.avi.mp4", L"<nofade>"},
      {false, L"avi", L"<nofade>"},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so a value left by an earlier one can't make it pass.
    TranscodeJobValues values;
    values.ApplyAudio(c.fadeOut, c.entry, kPresets);
    EXPECT_EQ(values.AudioArgs, c.audio) << c.entry << " fade " << c.fadeOut;
  }
}

TEST(TranscodeJobValues, ScaleFilter) {
  TranscodeJobValues values;
  // Before a resolution is applied the width and height are empty, which leaves the gaps in scale
  // and pad.
  EXPECT_EQ(values.ScaleFilter(true), L"-filter_complex scale=-2:,pad=::(ow-iw)/2:(oh-ih)/2");
  EXPECT_EQ(values.ScaleFilter(false), L"-filter_complex scale=-2:");
  values.ApplyResolution(0);
  // FFmpeg takes -2 as the width that keeps the aspect ratio, made even. Passing true adds a pad
  // to the full 1280 by 720 with the picture centred.
  EXPECT_EQ(values.ScaleFilter(false), L"-filter_complex scale=-2:720");
  EXPECT_EQ(values.ScaleFilter(true), L"-filter_complex scale=-2:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2");
}

// The whole job's composition for the worked example: fade-out and 16:9 at
// HD, H.264 on the CPU, started from the Transcode button.
TEST(TranscodeJobValues, WorkedExampleEndToEnd) {
  TranscodeJobValues values;
  const std::wstring entry = L"clip.mp4";
  values.FadeFilter = FadeFilterFromProbeOutput("12.480000\r\n");
  values.ApplyCodec(0, kPresets);
  values.ApplyAudio(true, entry, kPresets);
  values.ApplyResolution(0);

  // The packed time holds even seconds only, so 14:05:09 turns into 14-05-08 in each name below.
  const std::wstring base =
      OutputBase(L"C:\\Work\\transcode_video", entry, PackedFileDateTime({2023, 4, 7, 14, 5, 9, 0}).value());
  // The fields are filled by position. ScaleFilter reads the target size when it is called, so
  // ApplyResolution has to come first.
  TranscodeCommand command{L"C:\\Tavi\\",
                           L"ffmpeg64",
                           true,
                           TranscodeInputPath(L"C:\\Work\\capture_video", entry),
                           values.ScaleFilter(true),
                           values.FadeFilter,
                           values.VideoArgs,
                           values.AudioArgs,
                           base};
  // The scale and fade filters are joined with no blank between them; the comma that opens the
  // fade text makes them one filter chain.
  EXPECT_EQ(TranscodeCommandLine(command),
            L"\"C:\\Tavi\\ffmpeg\\ffmpeg64\" -report -i \"C:\\Work\\capture_video\\clip.mp4\" "
            L"-filter_complex scale=-2:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2"
            L",fade=type=out:duration=1:start_time=11[v];[0:a]afade=type=out:duration=1:start_time=11[a] "
            L"-map [v] -map [a] <x264> <fade> \"C:\\Work\\transcode_video\\clip_07.04.2023_14-05-08.mp4\"");
  // FFmpeg separates report options by colons, so the quotes keep the colon after the drive letter
  // inside the file name.
  EXPECT_EQ(FfreportValue(base), L"file='C:\\Work\\transcode_video\\clip_07.04.2023_14-05-08.log'");
  EXPECT_EQ(FinalOutputPath(base, 35'700), L"C:\\Work\\transcode_video\\clip_07.04.2023_14-05-08_Uptime_35sec.mp4");
}

}  // namespace

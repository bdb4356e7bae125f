// The choice tables give both the window's captions and the values behind
// them: each row's caption must name what its values do.
#include <gtest/gtest.h>

#include <string>

#include "capture/capture_parameters.h"
#include "settings/codec_choices.h"
#include "settings/settings_texts.h"
#include "transcode/transcode_job_values.h"

namespace tavi {
namespace {

// A template, so that the rows of both resolution tables fit; it needs no more than Width, Height
// and Caption.
template <typename Row>
void ExpectCaptionNamesItsSize(const Row& row) {
  const std::wstring size = std::wstring(row.Width) + L"*" + std::wstring(row.Height);
  // Compares the start alone, because a caption may go on after the size, as "7680*4320 (8K) (!)"
  // does.
  EXPECT_TRUE(row.Caption.starts_with(size)) << std::string(row.Caption.begin(), row.Caption.end());
}

TEST(ChoiceTables, ResolutionCaptionsNameTheSizeTheyEncodeAt) {
  // The loop stops before the raw video row, whose caption names no size and is checked by itself.
  for (int item = 0; item < kRawVideoItem; ++item) ExpectCaptionNamesItsSize(CaptureResolutionTable[item]);
  EXPECT_EQ(CaptureResolutionTable[kRawVideoItem].Caption, L"rawvideo");
  for (const ResolutionChoice& row : TranscodeResolutionTable) ExpectCaptionNamesItsSize(row);
  EXPECT_EQ(TranscodeResolutionTable[kTranscode8kItem].Caption, L"7680*4320 (8K) (!)");
}

// Both preset sets hold the same four words for the codecs, so one expected word per row checks
// both overloads of VideoPresetFor.
TEST(ChoiceTables, EachCodecCaptionPicksItsPresetInBothFiles) {
  const CapturePresets capture{L"x264", L"x265", L"h264", L"h265", L"audio"};
  const TranscodePresets transcode{L"x264", L"x265", L"h264", L"h265", L"fade", L"nofade"};
  const struct {
    int item;
    const wchar_t* caption;
    const wchar_t* preset;
  } rows[] = {{kH264Cpu, L"H.264 (CPU)", L"x264"},
              {kH265Cpu, L"H.265 (CPU)", L"x265"},
              {kH264Nvenc, L"H.264 (NVENC)", L"h264"},
              {kH265Nvenc, L"H.265 (NVENC)", L"h265"}};
  // A codec added to the table without a row here fails at this line, before the loop could pass
  // over it.
  ASSERT_EQ(CodecChoices.size(), std::size(rows));
  for (const auto& row : rows) {
    EXPECT_EQ(CodecChoices[row.item].Caption, row.caption);
    // An assertion, since the next line dereferences the pointer.
    ASSERT_NE(VideoPresetFor(row.item, capture), nullptr);
    EXPECT_EQ(*VideoPresetFor(row.item, capture), row.preset);
    ASSERT_NE(VideoPresetFor(row.item, transcode), nullptr);
    EXPECT_EQ(*VideoPresetFor(row.item, transcode), row.preset);
  }
  for (int item : {-1, 4}) {
    EXPECT_EQ(VideoPresetFor(item, capture), nullptr);
    EXPECT_EQ(VideoPresetFor(item, transcode), nullptr);
  }
}

TEST(ChoiceTables, StereoCaptionsAreTheLayoutsWrittenAndReadBack) {
  for (int item = 0; item < static_cast<int>(StereoLayouts.size()); ++item) {
    EXPECT_EQ(StereoText(item), StereoLayouts[item]);
    // The way back from text to item must land on the same item, or a stored layout would be shown
    // as another one.
    EXPECT_EQ(StereoItemForText(StereoText(item)), item);
  }
  EXPECT_EQ(StereoLayouts[kMonoStereoItem], L"mono");
}

}  // namespace
}  // namespace tavi

#include "settings/settings_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

TEST(DefaultPresetsTest, CaptureScalesSharpAndTranscodeSmooth) {
  const CapturePresets capture = DefaultCapturePresets();
  const TranscodePresets transcode = DefaultTranscodePresets();
  for (const std::wstring& text : {capture.x264, capture.x265, capture.h264}) {
    EXPECT_TRUE(Contains(text, L"-sws_flags neighbor -r 50"));
  }
  for (const std::wstring& text : {transcode.x264, transcode.x265, transcode.h264, transcode.h265, capture.h265}) {
    EXPECT_TRUE(Contains(text, L"-sws_flags spline -r 50"));
  }
}

TEST(DefaultPresetsTest, KeysGetTheirOwnTexts) {
  const CapturePresets capture = DefaultCapturePresets();
  const TranscodePresets transcode = DefaultTranscodePresets();
  EXPECT_EQ(capture.x264, kCaptureX264Preset);
  EXPECT_EQ(capture.x265, kCaptureX265Preset);
  EXPECT_EQ(capture.h264, kCaptureH264NvencPreset);
  EXPECT_EQ(capture.h265, kHevcNvencPreset);
  EXPECT_EQ(capture.audio, kAacAudioPreset);
  EXPECT_EQ(transcode.x264, kTranscodeX264Preset);
  EXPECT_EQ(transcode.x265, kTranscodeX265Preset);
  EXPECT_EQ(transcode.h264, kTranscodeH264NvencPreset);
  EXPECT_EQ(transcode.h265, kHevcNvencPreset);
  EXPECT_EQ(transcode.audio_fade, kAacAudioPreset);
  EXPECT_EQ(transcode.audio_nofade, kCopyAudioPreset);
}

TEST(DefaultPresetsTest, ProfileAndPixelFormatDifferBetweenFiles) {
  EXPECT_TRUE(Contains(kCaptureX264Preset, L" -profile high "));
  EXPECT_TRUE(Contains(kTranscodeX264Preset, L" -profile:v high "));
  EXPECT_TRUE(Contains(kCaptureH264NvencPreset, L" -profile main "));
  EXPECT_TRUE(Contains(kTranscodeH264NvencPreset, L" -profile:v main "));
  EXPECT_TRUE(Contains(kCaptureX265Preset, L"-pix_fmt yuv420p10le "));
  EXPECT_TRUE(Contains(kCaptureX265Preset, L"-b:v 85M -minrate 85M -maxrate 85M"));
  EXPECT_TRUE(Contains(kTranscodeX265Preset, L"-pix_fmt yuv420p -b:v 0 "));
  EXPECT_FALSE(Contains(kTranscodeX265Preset, L"85M"));
}

TEST(DefaultPresetsTest, EachIsOneLineWithSingleBlanks) {
  for (const wchar_t* text : {kCaptureX264Preset, kCaptureX265Preset, kCaptureH264NvencPreset, kHevcNvencPreset, kAacAudioPreset, kTranscodeX264Preset, kTranscodeX265Preset,
                              kTranscodeH264NvencPreset, kCopyAudioPreset}) {
    const std::wstring s(text);
    EXPECT_FALSE(s.empty());
    EXPECT_NE(s.front(), L' ');
    EXPECT_NE(s.back(), L' ');
    EXPECT_FALSE(Contains(s, L"  "));
    EXPECT_EQ(s.find_first_of(L"\r\n\t"), std::wstring::npos);
  }
}

TEST(StereoTest, MapsExactNames) {
  const wchar_t* names[] = {L"ABC", L"ACB", L"BAC", L"mono"};
  for (int item = 0; item < 4; ++item) EXPECT_EQ(StereoItemForText(names[item]), item);
}

TEST(StereoTest, OtherTextsHaveNoMatch) {
  for (const wchar_t* text : {L"abc", L"Mono", L"MONO", L"ABC ", L" ABC", L"", L"CBA", L"AB"}) {
    EXPECT_EQ(StereoItemForText(text), std::nullopt);
  }
}

}  // namespace
}  // namespace tavi

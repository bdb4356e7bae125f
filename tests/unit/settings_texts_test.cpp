/*
 * Checks the default encoder presets and the lookup of a stereo item by its text. The preset table
 * ties each field of the two default structures to its constant, then to fragments it must hold or
 * lack, and the loop adds the rules on blanks and line breaks. The stereo tests pin the item order
 * and that only an exact text matches.
 */
#include "settings/settings_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

// An empty part would count as contained, since find then returns 0.
bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Each preset key's default, as a first run writes it into the settings file
// and FFmpeg then reads it: capture presets scale with "neighbor" (sharp
// pixels), transcode presets with "spline"; the capture files take "-profile",
// the transcode command lines "-profile:v"; each is one line with single blanks.
TEST(DefaultPresetsTest, EachKeyGetsItsOwnOneLineText) {
  // The table below keeps references to these fields, so both structures have to outlive it.
  const CapturePresets capture = DefaultCapturePresets();
  const TranscodePresets transcode = DefaultTranscodePresets();
  const wchar_t* const sharp = L"-sws_flags neighbor -r 50";
  const wchar_t* const smooth = L"-sws_flags spline -r 50";
  struct PresetCase {
    const char* key;
    const std::wstring& text;
    const wchar_t* preset;
    std::vector<const wchar_t*> holds;
    std::vector<const wchar_t*> lacks;
  };
  // The hardware H.265 preset is one text shared by capture and transcode, so its capture row
  // expects spline, unlike the other capture video rows. The 85M rate belongs to x265 capture
  // only, which the transcode row checks by its absence.
  const PresetCase cases[] = {
      {"CODECS_CAPTURE x264", capture.x264, kCaptureX264Preset, {sharp, L" -profile high "}, {}},
      {"CODECS_CAPTURE x265", capture.x265, kCaptureX265Preset,
       {sharp, L"-pix_fmt yuv420p10le ", L"-b:v 85M -minrate 85M -maxrate 85M"}, {}},
      {"CODECS_CAPTURE h264", capture.h264, kCaptureH264NvencPreset, {sharp, L" -profile main "}, {}},
      {"CODECS_CAPTURE h265", capture.h265, kHevcNvencPreset, {smooth}, {}},
      {"CODECS_CAPTURE audio", capture.audio, kAacAudioPreset, {}, {}},
      {"CODECS_TRANSCODE x264", transcode.x264, kTranscodeX264Preset, {smooth, L" -profile:v high "}, {}},
      {"CODECS_TRANSCODE x265", transcode.x265, kTranscodeX265Preset, {smooth, L"-pix_fmt yuv420p -b:v 0 "}, {L"85M"}},
      {"CODECS_TRANSCODE h264", transcode.h264, kTranscodeH264NvencPreset, {smooth, L" -profile:v main "}, {}},
      {"CODECS_TRANSCODE h265", transcode.h265, kHevcNvencPreset, {smooth}, {}},
      {"CODECS_TRANSCODE audio_fade", transcode.audio_fade, kAacAudioPreset, {}, {}},
      {"CODECS_TRANSCODE audio_nofade", transcode.audio_nofade, kCopyAudioPreset, {}, {}},
  };
  for (const PresetCase& c : cases) {
    EXPECT_EQ(c.text, c.preset) << c.key;
    for (const wchar_t* part : c.holds) EXPECT_TRUE(Contains(c.text, part)) << c.key;
    for (const wchar_t* part : c.lacks) EXPECT_FALSE(Contains(c.text, part)) << c.key;
    // This has to stop the test, because front and back on an empty string are undefined.
    ASSERT_FALSE(c.text.empty()) << c.key;
    EXPECT_NE(c.text.front(), L' ') << c.key;
    EXPECT_NE(c.text.back(), L' ') << c.key;
    EXPECT_FALSE(Contains(c.text, L"  ")) << c.key;
    EXPECT_EQ(c.text.find_first_of(L"\r\n\t"), std::wstring::npos) << c.key;
  }
}

TEST(StereoTest, MapsExactNames) {
  const wchar_t* names[] = {L"ABC", L"ACB", L"BAC", L"mono"};
  // The position in the array is the expected item, so ABC is 0 and mono is 3.
  for (int item = 0; item < 4; ++item) EXPECT_EQ(StereoItemForText(names[item]), item);
}

TEST(StereoTest, OtherTextsHaveNoMatch) {
  // No case folding, trimming or prefix match takes place. The result is an empty optional and not
  // 0, which would mean ABC.
  for (const wchar_t* text : {L"abc", L"Mono", L"MONO", L"ABC ", L" ABC", L"", L"CBA", L"AB"}) {
    EXPECT_EQ(StereoItemForText(text), std::nullopt);
  }
}

}  // namespace
}  // namespace tavi

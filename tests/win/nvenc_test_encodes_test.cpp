// The NVENC test encodes as the window runs them after it shows: what waits
// for them, what their end brings, and what hovering the NVENC line tells.
#include <gtest/gtest.h>

#include "base/system_error_text.h"
#include "uia.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

// The stand-in encoder as ffmpeg\ffmpeg64.exe, behaving as `behaviour` says.
class NvencTestEncodes : public WindowFixture {
 protected:
  // Left empty so that the window does not start here: each test installs its encoder first and
  // then calls Start itself.
  void SetUp() override {}
  // Must run before Start, because the test encodes begin once the window shows. The behaviour
  // text holds one line per encoder, name=outcome, as in h264_nvenc=slow:3000; an encoder may be
  // left out.
  void InstallEncoder(const std::string& behaviour) const {
    base_.CopyProgram(L"ffmpeg\\ffmpeg64.exe", L"tavi_fake_encoder.exe");
    base_.WriteFile(L"ffmpeg\\encoder_behaviour.txt", behaviour);
    base_.WriteFile(L"ffmpeg\\cuda.jpg", "a picture");
  }
  std::wstring Encoder() const { return (base_ / L"ffmpeg\\ffmpeg64.exe").wstring(); }
};

TEST_F(NvencTestEncodes, WhileTheyRunNothingThatDependsOnThemCanBeChosen) {
  InstallEncoder("h264_nvenc=slow:3000\n");
  base_.WriteFile(L"capture_video\\clip.mp4", "a capture");
  // Without the wait Start returns while the slow encode is still going, which is the state the
  // first half of the test looks at.
  Start("", /*waitForNvencTests=*/false);
  ASSERT_TRUE(w().nvenc_testing());
  // No result is known yet, so neither the found nor the missing line may show.
  EXPECT_FALSE(status().nvenc_found().visible());
  EXPECT_FALSE(status().nvenc_missing().visible());
  // Items 2 and 3 are the H.264 and H.265 NVENC choices and wait for the tests; item 0 does not
  // depend on them and stays open.
  for (ui::RadioGroup* codecs : {&capture().codec(), &transcode().codec()}) {
    EXPECT_FALSE(codecs->item_enabled(2));
    EXPECT_FALSE(codecs->item_enabled(3));
    EXPECT_TRUE(codecs->item_enabled(0));
  }
  EXPECT_FALSE(capture().start_button().enabled());
  EXPECT_FALSE(transcode().button().enabled()) << "even with a capture waiting";

  ASSERT_TRUE(WaitUntil([&] { return !w().nvenc_testing(); }, 30s));
  // The found line follows the H.264 result alone: H.265 was given no outcome and its item stays
  // disabled below, yet the line shows.
  EXPECT_TRUE(status().nvenc_found().visible());
  EXPECT_FALSE(status().nvenc_missing().visible());
  for (ui::RadioGroup* codecs : {&capture().codec(), &transcode().codec()}) {
    EXPECT_TRUE(codecs->item_enabled(2)) << "H.264 NVENC works";
    EXPECT_FALSE(codecs->item_enabled(3));
  }
  EXPECT_TRUE(capture().start_button().enabled());
  EXPECT_TRUE(transcode().button().enabled());
}

TEST_F(NvencTestEncodes, HoveringTheLineTellsHowEachEnded) {
  // The failure text carries the encoder's own "[name @ address]" prefix, which the details must
  // drop because the address says nothing to a user.
  InstallEncoder(
      "h264_nvenc=works\n"
      "hevc_nvenc=fails:[hevc_nvenc @ 00000000004e1a80] Driver does not support the required nvenc API version. "
      "Required: 9.0 Found: 8.1\n");
  Start();
  EXPECT_EQ(status().nvenc_details(),
            L"H.264 (NVENC): passed\nH.265 (NVENC): failed: Driver does not support the required nvenc API version. "
            L"Required: 9.0 Found: 8.1");
}

TEST_F(NvencTestEncodes, OneThatNeverEndsIsEndedAfterTenSecondsAndCountsAsFailed) {
  InstallEncoder("h264_nvenc=hangs\nhevc_nvenc=works\n");
  Start("", /*waitForNvencTests=*/false);
  // The 40 s leave room for the 10 s limit of the hanging encode, the other encode and a slow
  // start.
  ASSERT_TRUE(WaitUntil([&] { return !w().nvenc_testing(); }, 40s));
  EXPECT_EQ(status().nvenc_details(),
            L"H.264 (NVENC): failed: it did not end within 10 s\nH.265 (NVENC): passed");
  // H.265 passed, but the missing line shows all the same, since H.264 decides.
  EXPECT_TRUE(status().nvenc_missing().visible());
  EXPECT_TRUE(ProcessesOf(Encoder()).empty()) << "no test encode is left running";
}

TEST_F(NvencTestEncodes, WithoutAnEncoderTheLineNamesItAndWhyItDidNotStart) {
  Start();
  // Both encodes start the same program, so one text serves for both details.
  const std::wstring missing = (base_ / L"ffmpeg\\ffmpeg64.exe").wstring() +
                               L" could not be started: " + SystemErrorReason(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(status().nvenc_details(),
            L"H.264 (NVENC): failed: " + missing + L"\nH.265 (NVENC): failed: " + missing);
}

TEST_F(NvencTestEncodes, TheRealFfmpegWithoutADriverSaysItCannotLoadIt) {
  ASSERT_TRUE(base_.InstallRealFfmpeg()) << "the test run must give TAVI_FFMPEG_DIR";
  // Makes a real one-frame picture for the encodes to read. With -v error ffmpeg prints errors
  // only, so an empty answer means that it worked.
  ASSERT_EQ(RunTool((base_ / L"ffmpeg\\ffmpeg64.exe").wstring(),
                    L"-v error -f lavfi -i testsrc=size=64x48 -frames:v 1 \"" +
                        (base_ / L"ffmpeg\\cuda.jpg").wstring() + L"\""),
            "");
  Start();
  EXPECT_EQ(status().nvenc_details(),
            L"H.264 (NVENC): failed: Cannot load nvcuda.dll\nH.265 (NVENC): failed: Cannot load nvcuda.dll");
  EXPECT_FALSE(base_.Exists(L"ffmpeg\\test.mp4")) << "nothing is left in the encoder's folder";
}

}  // namespace
}  // namespace tavi::test

// The intro seen on screen while the real program runs a transcode batch: the
// particle field gives way to the resting mascot, which stays still until the
// batch is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "transcode_rig.h"
#include "uia.h"

namespace tavi::test {
namespace {

int LargestColourDifference(const ScreenPixels& a, const ScreenPixels& b) {
  if (a.width != b.width || a.height != b.height) return 256;
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      largest = std::max(largest, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                           static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
  return largest;
}

// In the field the background has gone black: most of the picture is.
bool LooksLikeTheField(const ScreenPixels& shot) {
  const auto black =
      std::count_if(shot.pixels.begin(), shot.pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) == 0; });
  return shot.width > 0 && black > static_cast<long>(shot.pixels.size() / 2);
}

void Screenshot(HWND window, const wchar_t* name) {
  const fs::path artifacts = BinDir().parent_path() / L"artifacts";
  fs::create_directories(artifacts);
  EXPECT_TRUE(SaveWindowScreenshot(window, (artifacts / name).wstring()));
}

TEST(IntroDuringABatch, TheFieldWindsDownToTheRestingMascotAndStaysStillUntilTheBatchEnds) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready) << "the test run must give TAVI_FFMPEG_DIR";
  // Enough work for the batch to outlast the wind-down by several seconds, even
  // on an idle machine (eight clips of 3 s can end within the wind-down).
  for (int i = 1; i <= 8; ++i) rig.AddClip(L"clip_10s.mp4", L"clip " + std::to_wstring(i) + L".mp4");
  ASSERT_NE(rig.Start(), nullptr);
  const HWND intro = PictureAt(rig.window, 8, 252);  // ImageIntro
  ASSERT_NE(intro, nullptr);

  const ScreenPixels resting = CaptureClientOnScreen(intro);
  ASSERT_EQ(resting.width, 194);
  ASSERT_FALSE(LooksLikeTheField(resting));

  // The hold and the melt take about 15 s at 30 ms a tick.
  ASSERT_TRUE(WaitUntil([&] { return LooksLikeTheField(CaptureClientOnScreen(intro)); }, 90s));
  Screenshot(rig.window, L"batch_1_field.bmp");

  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  // The fade-in from black takes 64 ticks; the last step is 63/64 of the way.
  ScreenPixels woundDown;
  ASSERT_TRUE(WaitUntil(
      [&] {
        woundDown = CaptureClientOnScreen(intro);
        return LargestColourDifference(woundDown, resting) <= 4;
      },
      30s));
  Screenshot(rig.window, L"batch_2_wound_down.bmp");
  ASSERT_TRUE(rig.program->NoMessageBoxWithin(1500ms)) << "the batch ended too soon to show the still picture";
  EXPECT_EQ(LargestColourDifference(CaptureClientOnScreen(intro), woundDown), 0) << "still while the batch runs";

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*box, IDOK);
}

}  // namespace
}  // namespace tavi::test

// The intro on the window: the display it starts from, and what its timer
// ticks show on screen through a whole cycle and a wind-down.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "presentation/intro_animation.h"
#include "presentation/picture.h"
#include "presentation/picture_bitmap.h"
#include "uia.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

class IntroOnTheWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The test gives the ticks itself, so each one is counted.
    presentation().intro_timer().set_enabled(false);
  }

  Picture Display() const { return ReadBitmap(presentation().intro_picture().bitmap()); }
  void Tick(int count) {
    for (int i = 0; i < count; ++i) presentation().intro_view().Tick();
  }
  int Frame() const { return presentation().intro()->frame(); }

  // The start picture: the top left of the stretched mascot.
  Picture Resting() const { return CropTopLeft(presentation().mascot(), 194, 194); }

  void Screenshot(const wchar_t* name) {
    const fs::path artifacts = BinDir().parent_path() / L"artifacts";
    fs::create_directories(artifacts);
    EXPECT_TRUE(SaveWindowScreenshot(w().hwnd(), (artifacts / name).wstring()));
  }
};

// Largest difference of any colour byte between two pictures of one size.
int LargestColourDifference(const Picture& a, const Picture& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int da = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
      const int db = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      largest = std::max(largest, std::abs(da - db));
    }
  }
  return largest;
}

bool RowEquals(const Picture& picture, int y, const Picture& source, int sourceY) {
  for (int x = 0; x < picture.width; ++x)
    if ((picture.at(x, y) & 0xFFFFFF) != (source.at(x, sourceY) & 0xFFFFFF)) return false;
  return true;
}

TEST_F(IntroOnTheWindow, StartsFromTheTopOfTheStretchedMascotOnceTheHiddenImageIsGone) {
  ASSERT_NE(presentation().intro(), nullptr);
  EXPECT_EQ(presentation().mascot_canvas().hwnd(), nullptr);
  EXPECT_TRUE(presentation().intro_view().running());
  const Picture display = Display();
  ASSERT_EQ(display.width, 194);
  ASSERT_EQ(display.height, 194);
  EXPECT_EQ(LargestColourDifference(display, Resting()), 0);
  // The stretch reaches the display: its bottom row is not the mascot's own.
  EXPECT_EQ(presentation().mascot().height, 207);
}

TEST_F(IntroOnTheWindow, RunsThroughItsCycleOnScreenAndWindsDownToTheRestingPicture) {
  ShowWindowAndRunShow();
  const Picture resting = Resting();

  Tick(321);  // the hold
  EXPECT_EQ(LargestColourDifference(Display(), resting), 0);
  Screenshot(L"intro_1_hold.bmp");

  Tick(100);  // melt: the bottom rows repeat the row the melt has reached
  {
    const Picture display = Display();
    const int k = 194 + 320 - Frame() + 1;  // the row of the last melt tick
    EXPECT_TRUE(RowEquals(display, 193, resting, k));
    EXPECT_TRUE(RowEquals(display, k, resting, k));
  }
  Screenshot(L"intro_2_melt.bmp");

  Tick(194 + 320 + 200 - Frame());  // well into the particle field: a black background
  EXPECT_EQ(presentation().intro()->fade(), 0);
  {
    const Picture display = Display();
    const auto black = std::count_if(display.pixels.begin(), display.pixels.end(),
                                     [](Pixel p) { return (p & 0xFFFFFF) == 0; });
    EXPECT_GT(black, static_cast<long>(display.pixels.size() / 2)) << "dots and lines cover a little of it";
  }
  Screenshot(L"intro_3_field.bmp");

  // A long job starts: the field gives way to a fade-in from black.
  presentation().intro_view().set_running(false);
  Tick(32);
  Screenshot(L"intro_4_fade_in.bmp");
  Tick(32);
  EXPECT_EQ(Frame(), 0);
  const Picture woundDown = Display();
  EXPECT_LE(LargestColourDifference(woundDown, resting), 4) << "the last fade-in step is 63/64 of the way";
  Tick(400);  // still while the job runs
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(LargestColourDifference(Display(), woundDown), 0);
  Screenshot(L"intro_5_wound_down.bmp");

  // The job ends: the cycle starts again with the hold.
  presentation().intro_view().set_running(true);
  Tick(321);
  EXPECT_EQ(Frame(), 321);
  EXPECT_EQ(LargestColourDifference(Display(), woundDown), 0);
}

// The box keeps one DC of its own between frames. A paint of part of it (as
// when another window moves off that part) must not leave the frames after
// it clipped to that part: every pixel of the next frame reaches the screen.
TEST_F(IntroOnTheWindow, AFrameAfterAPartialPaintReachesTheWholeBoxOnScreen) {
  ShowWindowAndRunShow();
  const HWND box = presentation().intro_picture().hwnd();
  Tick(1);
  const RECT topLeft{0, 0, 60, 60};
  InvalidateRect(box, &topLeft, FALSE);
  UpdateWindow(box);

  // The next frame, in one colour all over, repainted as a tick repaints it.
  BITMAP display{};
  ASSERT_TRUE(GetObjectW(presentation().intro_picture().bitmap(), sizeof(display), &display));
  ASSERT_NE(display.bmBits, nullptr);
  constexpr std::uint32_t kFrameColour = 0x336699;
  auto* pixels = static_cast<std::uint32_t*>(display.bmBits);
  std::fill(pixels, pixels + static_cast<std::size_t>(display.bmWidth) * display.bmHeight, kFrameColour);
  GdiFlush();
  presentation().intro_picture().Repaint();

  std::size_t others = 0;
  const bool whole = WaitUntil(
      [&] {
        const ScreenPixels shown = CaptureClientOnScreen(box);
        others = static_cast<std::size_t>(
            std::count_if(shown.pixels.begin(), shown.pixels.end(), [](std::uint32_t p) { return p != kFrameColour; }));
        return !shown.pixels.empty() && others == 0;
      },
      5s);
  EXPECT_TRUE(whole) << others << " pixels of the box show something else";
}

TEST_F(IntroOnTheWindow, TheTimerDrivesTheAnimationWhileMessagesFlow) {
  ShowWindowAndRunShow();
  presentation().intro_timer().set_enabled(true);
  const int before = Frame();
  PumpMessagesFor(500ms);
  EXPECT_GT(Frame(), before);
}

// A still picture needs no ticks: the timer rests once the intro has wound
// down, and runs again with the intro.
TEST_F(IntroOnTheWindow, TheTimerRestsWhileTheIntroStandsStill) {
  ShowWindowAndRunShow();
  presentation().set_intro_running(true);
  ASSERT_TRUE(presentation().intro_timer().enabled());
  presentation().set_intro_running(false);
  ASSERT_TRUE(WaitUntil([&] { return !presentation().intro_timer().enabled(); }, 10s));
  EXPECT_EQ(Frame(), 0);
  presentation().set_intro_running(true);
  EXPECT_TRUE(presentation().intro_timer().enabled());
  const int before = Frame();
  PumpMessagesFor(300ms);
  EXPECT_GT(Frame(), before);
}

}  // namespace
}  // namespace tavi::test

// The pictures the real program shows, seen on the screen.
#include <gtest/gtest.h>

#include <set>

#include "base_folder.h"
#include "uia.h"

namespace tavi::test {
namespace {

struct FrogCheck {
  bool cornersInFace = false;
  int pictured = 0;  // pixels not in the button face colour
  int green = 0;     // pixels clearly green, as both frogs mostly are
  size_t colours = 0;
};

FrogCheck Inspect(const ScreenPixels& shown, std::uint32_t face) {
  FrogCheck check;
  if (shown.pixels.empty()) return check;
  check.cornersInFace = shown.at(0, 0) == face && shown.at(shown.width - 1, 0) == face &&
                        shown.at(0, shown.height - 1) == face &&
                        shown.at(shown.width - 1, shown.height - 1) == face;
  std::set<std::uint32_t> colours;
  for (std::uint32_t p : shown.pixels) {
    colours.insert(p);
    check.pictured += p != face;
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    check.green += g > r + 30 && g > b + 30;
  }
  check.colours = colours.size();
  return check;
}

TEST(Artwork, TheProgramShowsAFrogOnTheWindowsBackgroundInTheLowerRightCorner) {
  BaseFolder base;
  base.MakeDirs(L"UNREAL");
  const fs::path exe = base.CopyProgram();
  Program program(exe.wstring(), base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const HWND image2 = PictureAt(window, 515, 325);
  ASSERT_NE(image2, nullptr) << "no picture box where the frog belongs";

  // Both processes run in one Wine prefix, so they see the same system colours.
  const COLORREF faceRef = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t face = (GetRValue(faceRef) << 16) | (GetGValue(faceRef) << 8) | GetBValue(faceRef);
  FrogCheck check;
  const int area = 97 * 73;
  const bool shown = WaitUntil(
      [&] {
        check = Inspect(CaptureClientOnScreen(image2), face);
        return check.cornersInFace && check.pictured > area / 3 && check.green > area / 10;
      },
      10s);
  EXPECT_TRUE(shown) << "corners in the window colour: " << check.cornersInFace << ", pictured pixels "
                     << check.pictured << ", green pixels " << check.green << " of " << area;
  EXPECT_GT(check.colours, 16u) << "a drawn picture, not a few flat colours";
  program.Close();
}

}  // namespace
}  // namespace tavi::test

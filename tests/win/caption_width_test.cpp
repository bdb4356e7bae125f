// Every caption of the main window fits its control in the font the window
// really gets, at 100 % and at the larger scalings the window is moved to.
// Each text is drawn with its own control's font, so a font that falls back to
// a wider face (Wine without its Tahoma gives DejaVu Sans) shows up here as
// clipped captions, not only in screenshots; at 120 dpi and more Wine's Tahoma
// draws its outlines, which reach further than its bitmaps at 96 dpi.
#include <sstream>
#include <string>

#include "caption_room.h"
#include "ui/access_keys.h"
#include "uia.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

std::wstring FaceOf(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, FontOf(control));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return face;
}

RECT ScreenRect(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  return r;
}

// The window after its show handler at 96 dpi, then moved to a monitor of the
// dpi under test as the system tells it.
class CaptionWidths : public WindowFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ShowWindowAndRunShow();
    if (GetParam() == w().dpi()) return;
    RECT suggested{0, 0, 620 * GetParam() / 96, 440 * GetParam() / 96};
    SendMessageW(w().hwnd(), WM_DPICHANGED, MAKEWPARAM(GetParam(), GetParam()), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(w().dpi(), GetParam());
  }
};

TEST_P(CaptionWidths, TheFontIsTahoma) {
  // Without it every other measurement here is of a stand-in face.
  EXPECT_EQ(FaceOf(capture().start_button().hwnd()), L"Tahoma")
      << "no Tahoma where the program looks for fonts; under Wine it comes from Debian's fonts-wine and must be "
         "in the prefix's drive_c/windows/Fonts (scripts/wine-common.sh does that)";
}

TEST_P(CaptionWidths, EveryControlHoldsItsCaption) {
  int measured = 0;
  const std::string clipped = ClippedCaptions(w().hwnd(), w().dpi(), &FontOf, &measured);
  // 10 labels, 8 groups, 3 buttons (the Pause button too, while hidden), 8
  // check boxes, 29 radio items with a caption and 1 choice list.
  EXPECT_EQ(measured, 59) << "every captioned control is measured";
  EXPECT_EQ(clipped, "") << "clipped captions";
  // Measured as drawn: without their '&', with the letter underlined.
  int keyed = 0;
  for (HWND control : ChildrenOf(w().hwnd())) keyed += DrawsAccessKey(control) && AccessKey(TextOf(control));
  EXPECT_EQ(keyed, 20) << "the captions with an access key are among them";
}

TEST_P(CaptionWidths, VisibleControlsLieInsideTheWindowAndApart) {
  EXPECT_EQ(PlacementProblems(w().hwnd()), "");
}

TEST_P(CaptionWidths, LabelsStayClearOfOtherControlsAndInsideTheWindow) {
  // Labels size themselves to their captions: a wider font makes them run
  // into their neighbours or off the window unless the layout makes room.
  // Hidden labels count too: the NVENC lines show once the test encodes end.
  RECT client{};
  GetClientRect(w().hwnd(), &client);
  MapWindowPoints(w().hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::vector<HWND> labels;
  for (HWND child : ChildrenOf(w().hwnd()))
    if (ClassOf(child) == L"Static" && !TextOf(child).empty()) labels.push_back(child);
  ASSERT_EQ(labels.size(), 10u) << "the key help, the NVENC lines, the credits, the link and \"When done\"";
  const HWND nvencFound = status().nvenc_found().hwnd();
  const HWND nvencMissing = status().nvenc_missing().hwnd();
  std::ostringstream problems;
  for (const HWND label : labels) {
    const RECT r = ScreenRect(label);
    const std::string name = Narrow(TextOf(label));
    if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
      problems << "\n  \"" << name << "\" reaches outside the window";
    for (HWND other = GetWindow(w().hwnd(), GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT)) {
      // The two NVENC lines share a place; only one of them is ever shown.
      const bool nvencPair = (label == nvencMissing && other == nvencFound) || (label == nvencFound && other == nvencMissing);
      if (other == label || nvencPair || !IsWindowVisible(other)) continue;
      const RECT o = ScreenRect(other);
      RECT common{};
      if (IntersectRect(&common, &r, &o))
        problems << "\n  \"" << name << "\" runs into \"" << Narrow(TextOf(other)) << "\" ("
                 << Narrow(ClassOf(other)) << ")";
    }
  }
  EXPECT_EQ(problems.str(), "");
}

INSTANTIATE_TEST_SUITE_P(AtDpi, CaptionWidths, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
}  // namespace tavi::test

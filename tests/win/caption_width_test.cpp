// Every caption of the main window fits its control in the font the window
// really gets. Each text is drawn with its own control's font, so a font that
// falls back to a wider face (Wine without its Tahoma gives DejaVu Sans) shows
// up here as clipped captions, not only in screenshots.
#include <cstdint>
#include <sstream>

#include "uia.h"
#include "ui/dpi.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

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

// How far right of its starting point a caption's letters reach when drawn in
// the control's font. Measured on the drawn letters, not with the font's
// advance widths: Wine's Tahoma draws 8 pt at 96 dpi from bitmaps about a
// tenth narrower than the advances it reports (and as wide as Windows' Tahoma
// draws them), so the advances would fault captions that show whole.
struct Drawn {
  int width = 0;      // to the rightmost inked column
  int zeroWidth = 0;  // advance of the digit 0, which spaces a box from its caption
};

Drawn DrawCaption(HWND control, const std::wstring& text) {
  constexpr int kMargin = 16;  // room for letters that start left of the drawing point
  const int width = 2 * kMargin + 30 * static_cast<int>(text.size());
  const int height = 64;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(control));
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  RECT at{kMargin, 0, width, height};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
  Drawn drawn;
  GetCharWidth32W(dc, L'0', L'0', &drawn.zeroWidth);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = width - 1; x >= kMargin + drawn.width; --x)
      if ((pixels[y * width + x] & 0xFF) < 192) {  // at least a quarter covered
        drawn.width = x - kMargin + 1;
        break;
      }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return drawn;
}

// What a caption needs of its control's width, and what it gets, by the way
// each kind of control draws it.
struct Room {
  std::string kind;
  int needed = 0;
  int available = 0;
};

Room RoomFor(HWND control, const std::wstring& caption, int dpi) {
  const Drawn drawn = DrawCaption(control, caption);
  RECT client{};
  GetClientRect(control, &client);
  if (ClassOf(control) == L"TavimorunderGroup") {
    // Drawn one pixel after 8 px in; it must end before the frame's right edge.
    return {"group caption", ScaleToDpi(8, dpi) + 1 + drawn.width, client.right - 2};
  }
  const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
    // Centred inside the border and the focus frame, 3 px on each side.
    return {"button", drawn.width + 2 * ScaleToDpi(3, dpi), client.right};
  }
  // Beside the box or circle (13 px at 96 dpi), half a digit away from it.
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  return {radio ? "radio item" : "check box", MulDiv(13, dpi, 96) + drawn.zeroWidth / 2 + drawn.width,
          client.right};
}

RECT ScreenRect(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  return r;
}

// The window after its show handler, at 96 dpi. At 120 and 144 dpi Wine's
// Tahoma has no bitmaps and draws its outlines, which are wider than Windows'
// Tahoma: measured there, this would test Wine's font rather than the layout.
class CaptionWidths : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ShowWindowAndRunShow();
  }
};

TEST_F(CaptionWidths, TheFontIsTahoma) {
  // Without it every other measurement here is of a stand-in face.
  EXPECT_EQ(FaceOf(capture().start_button().hwnd()), L"Tahoma")
      << "no Tahoma where the program looks for fonts; under Wine it comes from Debian's fonts-wine and must be "
         "in the prefix's drive_c/windows/Fonts (scripts/wine-common.sh does that)";
}

TEST_F(CaptionWidths, ButtonsCheckBoxesRadioItemsAndGroupsHoldTheirCaptions) {
  std::ostringstream tooWide;
  int measured = 0;
  for (HWND control : ChildrenOf(w().hwnd())) {
    const std::wstring caption = TextOf(control);
    const std::wstring cls = ClassOf(control);
    if (caption.empty() || (cls != L"Button" && cls != L"TavimorunderGroup")) continue;
    const Room room = RoomFor(control, caption, w().dpi());
    ++measured;
    if (room.needed > room.available)
      tooWide << "\n  " << room.kind << " \"" << Narrow(caption) << "\" needs " << room.needed << " px of "
              << room.available;
  }
  // 8 groups, 2 buttons, 7 check boxes and 29 radio items with a caption.
  EXPECT_EQ(measured, 46) << "every captioned control is measured";
  EXPECT_EQ(tooWide.str(), "") << "clipped captions";
}

TEST_F(CaptionWidths, LabelsStayClearOfOtherControlsAndInsideTheWindow) {
  // Labels size themselves to their captions: a wider font makes them run
  // into their neighbours or off the window instead.
  RECT client{};
  GetClientRect(w().hwnd(), &client);
  MapWindowPoints(w().hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::vector<HWND> labels;
  for (HWND child : ChildrenOf(w().hwnd()))
    if (ClassOf(child) == L"Static" && !TextOf(child).empty()) labels.push_back(child);
  ASSERT_EQ(labels.size(), 9u) << "the key help, the NVENC lines, the credits and the link";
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

}  // namespace
}  // namespace tavi::test

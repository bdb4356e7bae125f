// The main window as designed: controls, layout, fonts, dpi and the rules
// that tie the choices together, checked on the real window.
#include <functional>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "uia.h"
#include "base/app_error.h"
#include "ui/dpi.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

struct Expected {
  const wchar_t* caption;
  const wchar_t* group;  // parent group box, or nullptr for the window
  int left, top, width, height;
};

// Every visible-by-design control that has a fixed size, at 96 dpi.
const Expected kFixedControls[] = {
    {L"START UnrealTSL", nullptr, 28, 79, 145, 25},
    {L"Transcode captured video", nullptr, 28, 143, 145, 25},
    {L"Resolution for capture", nullptr, 208, 8, 129, 223},
    {L"Codec for capture", nullptr, 208, 237, 129, 82},
    {L"Resolution for transcode", nullptr, 343, 8, 129, 223},
    {L"Codec for transcode", nullptr, 343, 237, 129, 82},
    {L"Tape settings", nullptr, 478, 8, 131, 65},
    {L"Use tape traps", L"Tape settings", 11, 17, 97, 17},
    {L"Autostart tape", L"Tape settings", 11, 37, 97, 17},
    {L"Stereo Preset", nullptr, 478, 81, 131, 61},
    {L"Transcode Effect", nullptr, 478, 237, 131, 63},
    {L"Add fade-out", L"Transcode Effect", 11, 18, 97, 17},
    {L"16:9", L"Transcode Effect", 11, 37, 97, 17},
    {L"Capture Effect", nullptr, 478, 149, 131, 63},
    {L"Add fade-out", L"Capture Effect", 11, 18, 97, 17},
    {L"16:9", L"Capture Effect", 11, 37, 97, 17},
    {L"Music mute", nullptr, 331, 324, 74, 17},
};

HWND Find(HWND window, const Expected& e) {
  return e.group ? FindInGroup(window, e.group, e.caption) : FindControl(window, e.caption);
}

void ExpectRect(HWND control, int left, int top, int width, int height, int dpi, const std::wstring& what) {
  ASSERT_NE(control, nullptr) << "missing control " << std::string(what.begin(), what.end());
  const RECT r = RectInParent(control);
  const std::string name(what.begin(), what.end());
  EXPECT_EQ(r.left, ScaleToDpi(left, dpi)) << name;
  EXPECT_EQ(r.top, ScaleToDpi(top, dpi)) << name;
  EXPECT_EQ(r.right - r.left, ScaleToDpi(width, dpi)) << name;
  EXPECT_EQ(r.bottom - r.top, ScaleToDpi(height, dpi)) << name;
}

std::vector<std::wstring> ItemCaptions(const ui::RadioGroup& group) {
  std::vector<std::wstring> captions;
  for (int i = 0; i < group.item_count(); ++i) captions.push_back(TextOf(group.item_hwnd(i)));
  return captions;
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  return lf;
}

SIZE TextExtent(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const std::wstring text = TextOf(control);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

using MainWindowLayout = WindowFixture;

TEST_F(MainWindowLayout, WindowFrameCaptionAndClientSize) {
  const HWND window = w().hwnd();
  EXPECT_EQ(TextOf(window), L"Tavimorunder 2.1.1 (64 bit)");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the border is fixed";
  EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, ScaleToDpi(620, w().dpi()));
  EXPECT_EQ(client.bottom, ScaleToDpi(406, w().dpi()));
  EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  EXPECT_FALSE(IsWindowVisible(window)) << "created hidden; showing is the message loop's job";
}

TEST_F(MainWindowLayout, FontIsTahomaEightPoint) {
  const LOGFONTW lf = FontOf(w().Button1.hwnd());
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
  const LOGFONTW link = FontOf(w().Label6.hwnd());
  EXPECT_STREQ(link.lfFaceName, L"Tahoma");
  EXPECT_TRUE(link.lfUnderline);
}

TEST_F(MainWindowLayout, FixedSizeControlsSitWhereDesigned) {
  for (const Expected& e : kFixedControls) ExpectRect(Find(w().hwnd(), e), e.left, e.top, e.width, e.height, 96, e.caption);
}

TEST_F(MainWindowLayout, LabelsSizeToTheirCaptions) {
  struct LabelCase {
    const ui::Label& label;
    const wchar_t* caption;
    int left, top;
    bool shown;
  };
  const LabelCase labels[] = {
      {w().Label1, L"Control keys in UnrealTSL", 8, 8, true},
      {w().Label2, L"CTRL+F8 for start/stop video capture", 8, 30, true},
      {w().Label3, L"ALT+F8 for save snapshot", 8, 49, true},
      {w().Label4, L"NVIDIA NVENC NOT detected", 32, 176, false},
      {w().Label5, L"Code by Orvel", 318, 350, true},
      {w().Label6, ui::kWebLink, 321, 385, true},
      {w().Label7, L"NVIDIA NVENC detected", 40, 177, false},
      {w().Label8, L"Lumivane by Tenq", 226, 369, true},
      {w().Label9, L"Music by Parsol", 416, 369, true},
  };
  for (const LabelCase& c : labels) {
    const HWND h = c.label.hwnd();
    EXPECT_EQ(TextOf(h), c.caption);
    const SIZE extent = TextExtent(h);
    ExpectRect(h, c.left, c.top, extent.cx, extent.cy, 96, c.caption);
    EXPECT_EQ(IsShown(h) || (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE), c.shown) << std::string(c.caption, c.caption + 5);
  }
}

TEST_F(MainWindowLayout, HiddenControlsAndPictures) {
  EXPECT_FALSE(w().ImageDravonil.exists()) << "the scratch picture is gone after creation";
  EXPECT_TRUE(w().Image2.visible());
  ExpectRect(w().Image2.hwnd(), 515, 325, 97, 73, 96, L"Image2");
  EXPECT_TRUE(w().ImageIntro.visible());
  ExpectRect(w().ImageIntro.hwnd(), 8, 204, 194, 194, 96, L"ImageIntro");
  EXPECT_FALSE(w().FileListBox1.visible());
  ExpectRect(w().FileListBox1.hwnd(), 8, 204, 145, 97, 96, L"FileListBox1");
  EXPECT_EQ(SendMessageW(w().FileListBox1.hwnd(), LB_GETITEMHEIGHT, 0, 0), 13);
  EXPECT_EQ(w().FileListBox1.count(), 0);
  EXPECT_FALSE(w().MediaPlayer1.visible());
  ExpectRect(w().MediaPlayer1.hwnd(), 8, 256, 253, 30, 96, L"MediaPlayer1");
  EXPECT_TRUE(w().Timer1.enabled());
  EXPECT_TRUE(w().TimerIntro.enabled()) << "the creation handler starts the intro";
}

TEST_F(MainWindowLayout, RadioGroupItems) {
  EXPECT_EQ(ItemCaptions(w().RadioGroup1),
            (std::vector<std::wstring>{L"720*576", L"900*720     (+)", L"1350*1080 (+)", L"1440*1152",
                                       L"1800*1440 (stream)", L"2160*1728", L"2700*2160 (+)", L"2880*2304",
                                       L"3600*2880 (!)", L"4320*3456", L"4800*3840", L"5400*4320 (+)", L"rawvideo"}));
  const std::vector<std::wstring> codecs{L"H.264 (CPU)", L"H.265 (CPU)", L"H.264 (NVENC)", L"H.265 (NVENC)"};
  EXPECT_EQ(ItemCaptions(w().RadioGroup2), codecs);
  EXPECT_EQ(ItemCaptions(w().RadioGroup4), codecs);
  EXPECT_EQ(ItemCaptions(w().RadioGroup3),
            (std::vector<std::wstring>{L"1280*720 (HD)", L"1920*1080 (Full HD)", L"3840*2160 (4K)",
                                       L"7680*4320 (8K) (!)", L"", L"", L"", L"", L"", L"", L"", L""}));
  EXPECT_EQ(ItemCaptions(w().RadioGroup5), (std::vector<std::wstring>{L"ABC", L"ACB", L"BAC", L"mono"}));
}

TEST_F(MainWindowLayout, RadioItemsFollowTheLayoutRule) {
  // h is the caption font's height (13 with Windows' Tahoma, 12 with Wine's).
  const int h = TextExtent(w().Label1.hwnd()).cy;
  // "Resolution for capture": 13 rows in one column of width 129 - 10.
  const int usable1 = 223 - h - 5;
  for (int i = 0; i < 13; ++i)
    ExpectRect(w().RadioGroup1.item_hwnd(i), 8, (usable1 % 13) / 2 + h + 1 + (usable1 / 13) * i, 119, usable1 / 13,
               96, L"capture item");
  // "Codec for capture": 4 rows.
  const int usable2 = 82 - h - 5;
  for (int i = 0; i < 4; ++i)
    ExpectRect(w().RadioGroup2.item_hwnd(i), 8, (usable2 % 4) / 2 + h + 1 + (usable2 / 4) * i, 119, usable2 / 4, 96,
               L"codec item");
  // "Stereo Preset": 4 items in 2 columns of (131 - 10) / 2, filled column by column.
  const int usable5 = 61 - h - 5;
  const int top5 = (usable5 % 2) / 2 + h + 1;
  const int row5 = usable5 / 2;
  ExpectRect(w().RadioGroup5.item_hwnd(0), 8, top5, 60, row5, 96, L"ABC");
  ExpectRect(w().RadioGroup5.item_hwnd(1), 8, top5 + row5, 60, row5, 96, L"ACB");
  ExpectRect(w().RadioGroup5.item_hwnd(2), 68, top5, 60, row5, 96, L"BAC");
  ExpectRect(w().RadioGroup5.item_hwnd(3), 68, top5 + row5, 60, row5, 96, L"mono");
}

TEST_F(MainWindowLayout, DesignedInitialStates) {
  EXPECT_EQ(w().RadioGroup1.item_index(), 0);
  EXPECT_EQ(w().RadioGroup2.item_index(), 1);
  EXPECT_EQ(w().RadioGroup3.item_index(), 3);
  EXPECT_EQ(w().RadioGroup4.item_index(), 3);
  EXPECT_EQ(w().RadioGroup5.item_index(), 3);
  EXPECT_TRUE(IsChecked(w().RadioGroup5.item_hwnd(3)));
  EXPECT_TRUE(w().CheckBox1.checked());
  for (const ui::CheckBox* box : {&w().CheckBox2, &w().CheckBox3, &w().CheckBox4, &w().CheckBox5, &w().CheckBox6,
                                  &w().AdvCheckBox1})
    EXPECT_FALSE(box->checked());
  EXPECT_FALSE(w().GroupBox3.enabled()) << "the capture effects come from the settings file only";
  EXPECT_FALSE(IsEnabledForUser(w().CheckBox5.hwnd()));
  EXPECT_FALSE(IsEnabledForUser(w().CheckBox6.hwnd()));
  EXPECT_TRUE(IsEnabledForUser(w().CheckBox3.hwnd()));
}

TEST_F(MainWindowLayout, CheckBoxCaptionSides) {
  for (const ui::CheckBox* box : {&w().CheckBox1, &w().CheckBox2, &w().CheckBox3, &w().CheckBox4, &w().CheckBox5,
                                  &w().CheckBox6})
    EXPECT_TRUE(GetWindowLongW(box->hwnd(), GWL_STYLE) & BS_LEFTTEXT) << "caption left of the box";
  EXPECT_FALSE(GetWindowLongW(w().AdvCheckBox1.hwnd(), GWL_STYLE) & BS_LEFTTEXT) << "caption right of the box";
}

TEST_F(MainWindowLayout, TabOrderFollowsTheDesign) {
  std::vector<HWND> stops;
  for (HWND child = GetWindow(w().hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) || (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
      stops.push_back(child);
  const std::vector<HWND> expected{w().Button1.hwnd(),     w().Button2.hwnd(),     w().RadioGroup1.hwnd(),
                                   w().RadioGroup2.hwnd(),  w().RadioGroup3.hwnd(), w().RadioGroup4.hwnd(),
                                   w().GroupBox1.hwnd(),    w().RadioGroup5.hwnd(), w().GroupBox2.hwnd(),
                                   w().GroupBox3.hwnd(),    w().FileListBox1.hwnd(), w().AdvCheckBox1.hwnd(),
                                   w().MediaPlayer1.hwnd()};
  EXPECT_EQ(stops, expected);
  EXPECT_EQ(GetWindow(w().CheckBox1.hwnd(), GW_HWNDNEXT), w().CheckBox2.hwnd());
}

TEST_F(MainWindowLayout, LinkShowsHandCursor) {
  SendMessageW(w().hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(w().Label6.hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(MainWindowLayout, HigherDpiScalesPositionsSizesAndFont) {
  ShowWindowAndRunShow();
  EXPECT_FALSE(w().RadioGroup3.item_visible(5));
  RECT suggested{10, 10, 10 + 1000, 10 + 700};
  SendMessageW(w().hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(FontOf(w().Button1.hwnd()).lfHeight, -17);
  RECT client{};
  GetClientRect(w().hwnd(), &client);
  EXPECT_EQ(client.right, 930);
  EXPECT_EQ(client.bottom, 609);
  for (const Expected& e : kFixedControls) ExpectRect(Find(w().hwnd(), e), e.left, e.top, e.width, e.height, 144, e.caption);
  const RECT label = RectInParent(w().Label1.hwnd());
  const SIZE extent = TextExtent(w().Label1.hwnd());
  EXPECT_EQ(label.left, 12);
  EXPECT_EQ(label.top, 12);
  EXPECT_EQ(label.right - label.left, extent.cx) << "labels size to their captions in the new font";
  EXPECT_EQ(label.bottom - label.top, extent.cy);
  for (int i = 4; i < 12; ++i) EXPECT_TRUE(w().RadioGroup3.item_visible(i)) << "laying out shows every button again";
}

// --- Radio groups as the rules rely on them ------------------------------

using RadioGroupBehaviour = WindowFixture;

TEST_F(RadioGroupBehaviour, ProgramSetIndexIsClampedAndRunsTheHandlerOnlyOnChange) {
  ShowWindowAndRunShow();
  w().RadioGroup5.set_item_index(3);
  int clicks = 0;
  w().RadioGroup5.set_on_click([&] { ++clicks; });
  w().RadioGroup5.set_item_index(3);
  EXPECT_EQ(clicks, 0);
  w().RadioGroup5.set_item_index(20);
  EXPECT_EQ(w().RadioGroup5.item_index(), 3);
  EXPECT_EQ(clicks, 0);
  w().RadioGroup5.set_item_index(-5);
  EXPECT_EQ(w().RadioGroup5.item_index(), -1);
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(IsChecked(w().RadioGroup5.item_hwnd(i)));
  ASSERT_TRUE(Click(w().RadioGroup5.item_hwnd(2)));
  EXPECT_EQ(w().RadioGroup5.item_index(), 2);
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(Click(w().RadioGroup5.item_hwnd(2)));
  EXPECT_EQ(clicks, 2) << "clicking the selected item changes nothing";
}

TEST_F(RadioGroupBehaviour, ItemsAreDisabledAndHiddenOneByOneAndEnabledTogether) {
  ui::RadioGroup& codec = w().RadioGroup2;
  codec.set_item_enabled(2, false);
  codec.set_item_visible(3, false);
  EXPECT_FALSE(codec.item_enabled(2));
  EXPECT_TRUE(codec.item_enabled(3));
  EXPECT_FALSE(codec.item_visible(3));
  codec.set_item_index(2);
  EXPECT_EQ(codec.item_index(), 2) << "a disabled button can still be selected by the program";
  EXPECT_TRUE(IsChecked(codec.item_hwnd(2)));
  codec.set_group_enabled(true);
  EXPECT_FALSE(codec.item_enabled(2)) << "the group was enabled already";
  codec.set_group_enabled(false);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(codec.item_enabled(i));
  codec.set_group_enabled(true);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(codec.item_enabled(i));
}

// --- The resolution rules through clicks ----------------------------------

using WindowRules = WindowFixture;

TEST_F(WindowRules, RawVideoSwitchesCaptureCodecAndEffectsOffAndBackOnWithNvencButtons) {
  ShowWindowAndRunShow();
  ASSERT_FALSE(w().RadioGroup2.item_enabled(2)) << "no NVENC here";
  ASSERT_TRUE(Click(w().RadioGroup1.item_hwnd(12)));
  EXPECT_FALSE(w().RadioGroup2.enabled());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(w().RadioGroup2.item_enabled(i));
  EXPECT_FALSE(w().CheckBox5.enabled());
  EXPECT_FALSE(w().CheckBox6.enabled());
  ASSERT_TRUE(Click(w().RadioGroup1.item_hwnd(3)));
  EXPECT_TRUE(w().RadioGroup2.enabled());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(w().RadioGroup2.item_enabled(i)) << "the NVENC buttons disabled at start-up come back too";
  EXPECT_TRUE(w().CheckBox5.enabled());
  EXPECT_FALSE(IsEnabledForUser(w().CheckBox5.hwnd())) << "their group box stays disabled";
}

struct W1Case {
  int codecBefore;
  int resolutionClicked;
  int codecAfter;
};

class CaptureResolutionClicks : public WindowFixture, public ::testing::WithParamInterface<W1Case> {};

TEST_P(CaptureResolutionClicks, LargestSizesMoveH264ToH265) {
  ShowWindowAndRunShow();
  w().RadioGroup1.set_item_index(0);
  w().RadioGroup2.set_item_index(GetParam().codecBefore);
  ASSERT_TRUE(Click(w().RadioGroup1.item_hwnd(GetParam().resolutionClicked)));
  EXPECT_EQ(w().RadioGroup2.item_index(), GetParam().codecAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureResolutionClicks,
                         ::testing::Values(W1Case{0, 10, 1}, W1Case{2, 10, 3}, W1Case{0, 8, 0}, W1Case{0, 9, 1},
                                           W1Case{2, 11, 3}, W1Case{1, 11, 1}));

TEST_F(WindowRules, W1SelectsAnNvencButtonThatW6Disabled) {
  ShowWindowAndRunShow();
  // Only H.264 NVENC found: the H.265 NVENC buttons are disabled.
  w().DisableMissingNvenc(true, false);
  w().RadioGroup2.set_item_index(2);
  ASSERT_TRUE(Click(w().RadioGroup1.item_hwnd(10)));
  EXPECT_EQ(w().RadioGroup2.item_index(), 3);
  EXPECT_TRUE(IsChecked(w().RadioGroup2.item_hwnd(3)));
  EXPECT_FALSE(w().RadioGroup2.item_enabled(3)) << "enabling the enabled group touches no button";
}

TEST_F(WindowRules, W2MovesTo265At8kAndNeverBack) {
  ShowWindowAndRunShow();
  w().RadioGroup3.set_item_index(1);
  w().RadioGroup4.set_item_index(2);
  ASSERT_TRUE(Click(w().RadioGroup3.item_hwnd(3)));
  EXPECT_EQ(w().RadioGroup4.item_index(), 3);
  ASSERT_TRUE(Click(w().RadioGroup3.item_hwnd(1)));
  EXPECT_EQ(w().RadioGroup4.item_index(), 3);
  w().RadioGroup4.set_item_index(0);
  ASSERT_TRUE(Click(w().RadioGroup3.item_hwnd(2)));
  EXPECT_EQ(w().RadioGroup4.item_index(), 0);
  w().RadioGroup3.set_item_index(3);
  EXPECT_EQ(w().RadioGroup4.item_index(), 1) << "a change by the program runs the rule too";
}

TEST_F(WindowRules, ShowHidesEmptyItemsAndAppliesTheNvencRules) {
  ShowWindowAndRunShow();
  for (int i = 4; i < 12; ++i) EXPECT_FALSE(w().RadioGroup3.item_visible(i));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(w().RadioGroup3.item_visible(i));
  EXPECT_TRUE(w().Label4.visible());
  EXPECT_FALSE(w().Label7.visible());
  for (ui::RadioGroup* group : {&w().RadioGroup2, &w().RadioGroup4}) {
    EXPECT_TRUE(group->item_enabled(0));
    EXPECT_TRUE(group->item_enabled(1));
    EXPECT_FALSE(group->item_enabled(2));
    EXPECT_FALSE(group->item_enabled(3));
  }
}

struct W7Case {
  bool h264, hevc;
  int before, after;
};

class CpuFallback : public WindowFixture, public ::testing::WithParamInterface<W7Case> {};

TEST_P(CpuFallback, OnlyWithoutAnyNvenc) {
  w().RadioGroup2.set_item_index(GetParam().before);
  w().RadioGroup4.set_item_index(GetParam().before);
  w().FallBackToCpuCodecs(GetParam().h264, GetParam().hevc);
  EXPECT_EQ(w().RadioGroup2.item_index(), GetParam().after);
  EXPECT_EQ(w().RadioGroup4.item_index(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CpuFallback,
                         ::testing::Values(W7Case{false, false, 2, 0}, W7Case{false, false, 3, 1},
                                           W7Case{false, false, 1, 1}, W7Case{true, false, 3, 3},
                                           W7Case{false, true, 2, 2}));

TEST_F(WindowRules, NvencStatusLineFollowsTheH264Probe) {
  w().ShowNvencStatus(true);
  EXPECT_TRUE(w().Label7.visible());
  EXPECT_FALSE(w().Label4.visible());
}

// --- The shared error box --------------------------------------------------

// Runs `action`, which shows an error box, and reads the box from a second thread.
MessageBoxInfo ErrorBoxDuring(const std::function<void()>& action) {
  MessageBoxInfo seen;
  std::thread reader([&] {
    const auto box = WaitForMessageBox(GetCurrentProcessId(), 20s);
    if (!box) return;
    seen = *box;
    AnswerMessageBox(*box, IDOK);
  });
  action();
  reader.join();
  return seen;
}

// Runs a failing handler and reads the error box it shows.
MessageBoxInfo ErrorBoxFor(ui::MainWindowTestAccess window, const std::wstring& message) {
  bool after = false;
  const MessageBoxInfo seen = ErrorBoxDuring([&] { window.RunHandler([&] { throw AppError(message); after = true; }); });
  EXPECT_FALSE(after);
  return seen;
}

using ErrorBox = WindowFixture;

TEST_F(ErrorBox, ShowsTheMessageWithFullStopRuleErrorIconAndApplicationTitle) {
  const MessageBoxInfo plain = ErrorBoxFor(w(), L"Invalid argument to date encode");
  EXPECT_EQ(plain.caption, L"Tavitest");
  EXPECT_EQ(plain.text, L"Invalid argument to date encode.");
  EXPECT_TRUE(plain.hasIcon);
  EXPECT_EQ(plain.buttons.size(), 1u);
  const MessageBoxInfo exclaimed = ErrorBoxFor(w(), L"Could not execute command line!");
  EXPECT_EQ(exclaimed.text, L"Could not execute command line!");
  EXPECT_TRUE(IsWindow(w().hwnd())) << "the window goes on running";
}

TEST_F(ErrorBox, ShowsAnErrorOfARadioGroupsCallbackAfterAClick) {
  ShowWindowAndRunShow();
  w().RadioGroup5.set_on_click([] { throw AppError(L"Stereo failed"); });
  ASSERT_NE(w().RadioGroup5.item_index(), 2);
  const MessageBoxInfo seen = ErrorBoxDuring([&] { ASSERT_TRUE(Click(w().RadioGroup5.item_hwnd(2))); });
  EXPECT_EQ(seen.caption, L"Tavitest");
  EXPECT_EQ(seen.text, L"Stereo failed.");
  EXPECT_TRUE(seen.hasIcon);
  EXPECT_EQ(w().RadioGroup5.item_index(), 2) << "the selection changed before its callback ran";
  EXPECT_TRUE(IsWindow(w().hwnd()));
}

// --- Notifications reach their control's callback -------------------------

using CommandReflection = WindowFixture;

// A click on the link label as the mouse gives it; the label has no BM_CLICK.
bool ClickLabel(HWND label) {
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageW(label, WM_LBUTTONUP, 0, 0);
  return true;
}

TEST_F(CommandReflection, EachClickReachesTheCallbackOfTheControlClickedAndNoOther) {
  ShowWindowAndRunShow();
  w().Button2.set_enabled(true);  // an empty capture folder disables it
  struct ClickCase {
    const char* name;
    ui::Clickable& control;
    HWND target;
    bool (*click)(HWND);
  };
  const auto button = [](HWND control) { return Click(control); };
  const ClickCase cases[] = {
      {"Button1", w().Button1, w().Button1.hwnd(), button},
      {"Button2", w().Button2, w().Button2.hwnd(), button},
      {"CheckBox1 in its group", w().CheckBox1, w().CheckBox1.hwnd(), button},
      {"CheckBox4 in its group", w().CheckBox4, w().CheckBox4.hwnd(), button},
      {"AdvCheckBox1", w().AdvCheckBox1, w().AdvCheckBox1.hwnd(), button},
      {"RadioGroup5 item", w().RadioGroup5, w().RadioGroup5.item_hwnd(2), button},
      {"RadioGroup2 item", w().RadioGroup2, w().RadioGroup2.item_hwnd(1), button},
      {"Label6", w().Label6, w().Label6.hwnd(), ClickLabel},
  };
  ASSERT_NE(w().RadioGroup5.item_index(), 2);
  ASSERT_NE(w().RadioGroup2.item_index(), 1);
  std::vector<int> clicks(std::size(cases), 0);
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].control.set_on_click([&clicks, i] { ++clicks[i]; });

  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<int> expected = clicks;
    ++expected[i];
    ASSERT_TRUE(cases[i].click(cases[i].target)) << cases[i].name;
    EXPECT_EQ(clicks, expected) << cases[i].name;
  }
}

TEST_F(CommandReflection, SettingStatesFromTheProgramRunsNoCheckBoxCallback) {
  int changes = 0;
  w().AdvCheckBox1.set_on_click([&] { ++changes; });
  w().CheckBox3.set_on_click([&] { ++changes; });
  w().AdvCheckBox1.set_checked(true);
  w().CheckBox3.set_checked(true);
  EXPECT_EQ(changes, 0);
}

// --- The window procedure ---------------------------------------------------

constexpr UINT kFailingMessage = WM_APP + 1;

// A window whose handler fails for one message.
class FailingWindow : public ui::WindowBase<FailingWindow> {
 public:
  static constexpr ui::WindowClass kWindowClass{L"TavitestFailingWindow"};
  FailingWindow() {
    RegisterWindowClass();
    hwnd_ = CreateWindowExW(0, kWindowClass.name, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleW(nullptr), CreationParameter());
  }
  ~FailingWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  int failures = 0;
  int handled = 0;

 private:
  friend class ui::WindowBase<FailingWindow>;
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFailingMessage) {
      ++handled;
      throw std::runtime_error("handler failed");
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  void OnMessageFailed() noexcept { ++failures; }
  HWND hwnd_ = nullptr;
};

TEST(WindowProcedure, AnExceptionOfAHandlerStaysInsideAndTheWindowGoesOn) {
  FailingWindow window;
  ASSERT_NE(window.hwnd(), nullptr);
  SendMessageW(window.hwnd(), kFailingMessage, 0, 0);
  SendMessageW(window.hwnd(), kFailingMessage, 0, 0);
  EXPECT_EQ(window.handled, 2);
  EXPECT_EQ(window.failures, 2);
  EXPECT_TRUE(IsWindow(window.hwnd()));
}

}  // namespace
}  // namespace tavi::test

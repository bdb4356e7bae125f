// The main window as designed: controls, layout, fonts, dpi and the rules
// that tie the choices together, checked on the real window.
#include <algorithm>
#include <functional>
#include <utility>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "caption_room.h"
#include "uia.h"
#include "base/app_error.h"
#include "ui/codec_group_rules.h"
#include "ui/dpi.h"
#include "ui/window_messages.h"
#include "ui/window_task_queue.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

// Asks each button window for its text instead of asking the group, so a test compares what is on
// the screen. The order is that of the item indexes, an item without a caption gives an empty
// string, and a group without items gives an empty vector.
std::vector<std::wstring> ItemCaptions(const ui::RadioGroup& group) {
  std::vector<std::wstring> captions;
  for (int i = 0; i < group.item_count(); ++i) captions.push_back(TextOf(group.item_hwnd(i)));
  return captions;
}

// WM_GETFONT answers null for a control that was never given a font. GetObjectW then fails and the
// zeroed structure comes back, so a comparison of the face name fails instead of reading garbage.
LOGFONTW LogicalFontOf(HWND control) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  return lf;
}

// Measures the caption in pixels as the control draws it. A DC from GetDC starts with the system
// font, so the control's own font has to be selected first or the numbers would belong to another
// typeface.
SIZE TextExtent(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const std::wstring text = CaptionOf(control);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // The former font goes back in before the release, so that the DC does not keep hold of a font
  // that belongs to the control.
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
  // The design is 620 by 454 at 96 dpi, and the test follows whatever dpi the window was created
  // at. At 144 dpi the same sizes become 930 by 681, the numbers the dpi test below expects.
  EXPECT_EQ(client.right, ScaleToDpi(620, w().dpi()));
  EXPECT_EQ(client.bottom, ScaleToDpi(454, w().dpi()));
  // A window class may name a system colour in place of a brush handle, written as the colour's
  // index plus one.
  EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  EXPECT_FALSE(IsWindowVisible(window)) << "created hidden; showing is the message loop's job";
}

TEST_F(MainWindowLayout, FontIsTahomaEightPoint) {
  const LOGFONTW lf = LogicalFontOf(capture().start_button().hwnd());
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  // A negative height asks for the height of the characters without the internal leading. Eight
  // points at 96 dpi are 8 * 96 / 72 = 10.67, rounded to 11 pixels, so this number holds at 96 dpi
  // only.
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
  const LOGFONTW link = LogicalFontOf(status().web_link().hwnd());
  EXPECT_STREQ(link.lfFaceName, L"Tahoma");
  EXPECT_TRUE(link.lfUnderline);
}

TEST_F(MainWindowLayout, LabelsShowTheirCaptionsAtTheirCaptionsSize) {
  ShowWindowAndRunShow();
  // The two NVENC labels exclude each other, so one of them is the only label here expected to be
  // hidden. Its size is checked all the same, since it has to fit its caption as soon as it is
  // shown.
  struct LabelCase {
    const wchar_t* caption;
    bool shown;
  };
  const LabelCase labels[] = {
      {L"Control keys in UnrealTSL", true}, {L"CTRL+F8 for start/stop video capture", true},
      {L"ALT+F8 for save snapshot", true},  {L"NVIDIA NVENC NOT detected", true},
      {L"Code by Orvel", true},             {ui::kWebLink, true},
      {L"NVIDIA NVENC detected", false},    {L"Lumivane by Tenq", true},
      {L"Music by Parsol", true},           {L"When done", true},
  };
  for (const LabelCase& c : labels) {
    const HWND label = FindControl(w().hwnd(), c.caption, L"Static");
    // Leaves the test here, because the measuring below needs a real window.
    ASSERT_NE(label, nullptr) << Narrow(c.caption);
    const SIZE extent = TextExtent(label);
    const RECT r = RectInParent(label);
    // Equality, not a minimum: a label that cuts off its caption fails, and so does one with room
    // to spare.
    EXPECT_EQ(r.right - r.left, extent.cx) << Narrow(c.caption);
    EXPECT_EQ(r.bottom - r.top, extent.cy) << Narrow(c.caption);
    EXPECT_EQ(IsShown(label), c.shown) << Narrow(c.caption);
  }
}

// The window itself is still hidden in this test, yet the frog and the intro picture count as
// visible. So visible() speaks of the control's own state and not of whether the user can see it
// at this moment.
TEST_F(MainWindowLayout, HiddenControlsAndPictures) {
  EXPECT_FALSE(presentation().mascot_canvas().exists()) << "the scratch picture is gone after creation";
  EXPECT_TRUE(presentation().frog().visible());
  EXPECT_TRUE(presentation().intro_picture().visible());
  EXPECT_FALSE(transcode().captured_video_list().visible());
  EXPECT_EQ(SendMessageW(transcode().captured_video_list().hwnd(), LB_GETITEMHEIGHT, 0, 0), 13);
  EXPECT_EQ(transcode().captured_video_list().count(), 0);
  EXPECT_FALSE(presentation().player_place().visible());
  EXPECT_TRUE(w().scan_timer().enabled());
  EXPECT_TRUE(presentation().intro_timer().enabled()) << "the creation handler starts the intro";
}

// Every radio group with the captions the user reads and the item the design
// selects before the settings file is read.
TEST_F(MainWindowLayout, RadioGroupsShowTheirItemsWithTheDesignedSelection) {
  const std::vector<std::wstring> codecs{L"H.264 (CPU)", L"H.265 (CPU)", L"H.264 (NVENC)", L"H.265 (NVENC)"};
  // Holds the group by reference, so the table looks at the window's own groups. The selected
  // index counts from zero: 1 in the capture codecs is "H.265 (CPU)" and 3 in the transcode sizes
  // is "7680*4320 (8K) (!)". The eight empty transcode captions are real items, which are hidden
  // only when the window is shown.
  struct GroupCase {
    const char* name;
    const ui::RadioGroup& group;
    std::vector<std::wstring> items;
    int selected;
  };
  const GroupCase groups[] = {
      {"Resolution for capture", capture().resolution(),
       {L"720*576", L"900*720     (+)", L"1350*1080 (+)", L"1440*1152", L"1800*1440 (stream)", L"2160*1728",
        L"2700*2160 (+)", L"2880*2304", L"3600*2880 (!)", L"4320*3456", L"4800*3840", L"5400*4320 (+)", L"rawvideo"},
       0},
      {"Codec for capture", capture().codec(), codecs, 1},
      {"Resolution for transcode", transcode().resolution(),
       {L"1280*720 (HD)", L"1920*1080 (Full HD)", L"3840*2160 (4K)", L"7680*4320 (8K) (!)", L"", L"", L"", L"", L"",
        L"", L"", L""},
       3},
      {"Codec for transcode", transcode().codec(), codecs, 3},
      {"Stereo Preset", capture().stereo_preset(), {L"ABC", L"ACB", L"BAC", L"mono"}, 3},
  };
  for (const GroupCase& g : groups) {
    EXPECT_EQ(ItemCaptions(g.group), g.items) << g.name;
    EXPECT_EQ(g.group.item_index(), g.selected) << g.name;
    // The index kept by the group and the check mark on the button are two separate states, so
    // both are compared.
    EXPECT_TRUE(IsChecked(g.group.item_hwnd(g.selected))) << g.name;
  }
  EXPECT_EQ(transcode().when_done_choice().items(),
            (std::vector<std::wstring>{L"Do nothing", L"Sleep", L"Shut down"}));
  const HWND combo = transcode().when_done_choice().hwnd();
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  // The kind of a combo box is a number in the two lowest style bits, not a set of flags.
  // CBS_DROPDOWNLIST is 3 and shares bits with the other two kinds, 1 and 2, so the masked value
  // must be compared as a whole.
  EXPECT_EQ(GetWindowLongW(combo, GWL_STYLE) & 3, CBS_DROPDOWNLIST) << "a choice of fixed items, nothing typed";
}

TEST_F(MainWindowLayout, DesignedInitialStatesOfTheBoxes) {
  EXPECT_TRUE(capture().tape_traps().checked());
  for (const ui::CheckBox* box : {&capture().tape_auto_start(), &transcode().effects().fade_out(), &transcode().effects().pad_16x9(), &capture().effects().fade_out(), &capture().effects().pad_16x9(),
                                  &presentation().mute_box()})
    EXPECT_FALSE(box->checked());
  EXPECT_FALSE(capture().effects().box().enabled()) << "the capture effects come from the settings file only";
  // The box around these two is disabled, which shuts out its children whatever their own flags
  // say. IsEnabledForUser therefore answers a different question from the control's enabled(),
  // which can be true at the same time.
  EXPECT_FALSE(IsEnabledForUser(capture().effects().fade_out().hwnd()));
  EXPECT_FALSE(IsEnabledForUser(capture().effects().pad_16x9().hwnd()));
  EXPECT_TRUE(IsEnabledForUser(transcode().effects().fade_out().hwnd()));
  EXPECT_FALSE(transcode().skip_transcoded().checked()) << "a batch does what it always did";
  EXPECT_EQ(transcode().when_done_choice().item_index(), 0) << "\"Do nothing\"";
  EXPECT_EQ(transcode().when_done(), WhenDone::kNothing);
}

TEST_F(MainWindowLayout, CheckBoxCaptionSides) {
  for (const ui::CheckBox* box : {&capture().tape_traps(), &capture().tape_auto_start(), &transcode().effects().fade_out(), &transcode().effects().pad_16x9(), &capture().effects().fade_out(),
                                  &capture().effects().pad_16x9()})
    EXPECT_TRUE(GetWindowLongW(box->hwnd(), GWL_STYLE) & BS_LEFTTEXT) << "caption left of the box";
  for (const ui::CheckBox* box : {&presentation().mute_box(), &transcode().skip_transcoded()})
    EXPECT_FALSE(GetWindowLongW(box->hwnd(), GWL_STYLE) & BS_LEFTTEXT) << "caption right of the box";
}

// Walks the direct children in z-order, which is also the order the Tab key follows among
// siblings. Group boxes count as stops through WS_EX_CONTROLPARENT, because the focus passes
// through them to the controls inside. Creating a control earlier or later in the window therefore
// changes this list.
TEST_F(MainWindowLayout, TabOrderFollowsTheDesign) {
  std::vector<HWND> stops;
  for (HWND child = GetWindow(w().hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) || (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
      stops.push_back(child);
  const std::vector<HWND> expected{capture().start_button().hwnd(),     transcode().pause_button().hwnd(),
                                   transcode().button().hwnd(),     transcode().skip_transcoded().hwnd(),
                                   transcode().when_done_choice().hwnd(), capture().resolution().hwnd(),
                                   capture().codec().hwnd(),  transcode().resolution().hwnd(), transcode().codec().hwnd(),
                                   capture().tape_settings().hwnd(),    capture().stereo_preset().hwnd(), transcode().effects().box().hwnd(),
                                   capture().effects().box().hwnd(),    transcode().captured_video_list().hwnd(), presentation().mute_box().hwnd(),
                                   presentation().player_place().hwnd()};
  EXPECT_EQ(stops, expected);
  // The walk above does not go down into the groups, so the order inside the tape group needs a
  // check of its own.
  EXPECT_EQ(GetWindow(capture().tape_traps().hwnd(), GW_HWNDNEXT), capture().tape_auto_start().hwnd());
}

// The jobs' messages carry nothing the window trusts: one that no job sent,
// or one sent twice, finds nothing to do.
TEST_F(MainWindowLayout, StrayOrRepeatedJobMessagesDoNothing) {
  const HWND window = w().hwnd();
  for (const UINT message : {UINT{ui::kSessionEnded}, UINT{ui::kStartNvencTests}, UINT{ui::kNvencTested},
                             UINT{ui::kRunQueuedTasks}}) {
    SendMessageW(window, message, 0, 0);
    // Made-up parameters: a handler that took them for a pointer or for the result of a job would
    // crash or change one of the states checked below.
    SendMessageW(window, message, 12345, 67890);
  }
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(w().long_job_running());
  EXPECT_FALSE(w().nvenc_testing());
  EXPECT_TRUE(IsWindowEnabled(capture().start_button().hwnd()));
}

TEST_F(MainWindowLayout, LinkShowsHandCursor) {
  // Stands for the mouse moving over the label: wParam names the window under the pointer, and
  // lParam holds the hit-test code and the mouse message. The parent gets it because the choice of
  // cursor is offered to the parent first.
  SendMessageW(w().hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(status().web_link().hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // System cursors are shared, so loading the same one again gives the same handle and comparing
  // handles is enough.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(MainWindowLayout, HigherDpiScalesPositionsSizesAndFont) {
  ShowWindowAndRunShow();
  // The starting point for the last check of this test: showing the window has hidden the empty
  // sizes, and laying it out again brings them back.
  EXPECT_FALSE(transcode().resolution().item_visible(5));
  // Every control as laid out at 96 dpi; the labels then size to their captions.
  std::vector<std::pair<HWND, RECT>> designed;
  for (HWND control : ChildrenOf(w().hwnd())) designed.emplace_back(control, RectInParent(control));
  RECT suggested{10, 10, 10 + 1000, 10 + 700};
  SendMessageW(w().hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  // Scaled from the 11 pixels used at 96 dpi and not from the point size: 11 * 1.5 = 16.5, rounded
  // to 17, while eight points at 144 dpi would be 16.
  EXPECT_EQ(LogicalFontOf(capture().start_button().hwnd()).lfHeight, -17);
  // Letters are not drawn in proportion from one size to the next: where a
  // caption in the new font needs more than its control's scaled size, the
  // control grows (and the controls lined up with its right edge along), the
  // controls in its way move right, and the window widens with them.
  // Everything else is scaled exactly.
  struct Placed {
    std::string name;
    HWND parent;
    RECT at96;
    RECT now;
    int scaledWidth;
    bool needsMore;
  };
  std::vector<Placed> placed;
  for (const auto& [control, at96] : designed) {
    // Radio items are placed by their group's rule, from its font's height.
    if (ClassOf(GetParent(control)) == L"TavimorunderGroup" && (GetWindowLongW(control, GWL_STYLE) & BS_RADIOBUTTON))
      continue;
    const std::string name = Narrow(TextOf(control)) + " (" + Narrow(ClassOf(control)) + ")";
    const RECT r = RectInParent(control);
    // A Static without text, such as a picture, scales like any other control. Only a Static with
    // a caption takes its size from the text.
    const bool label = ClassOf(control) == L"Static" && !TextOf(control).empty();
    const SIZE extent = TextExtent(control);
    const int scaledWidth = label ? extent.cx : ScaleToDpi(at96.right - at96.left, 144);
    const int scaledHeight = label ? extent.cy : ScaleToDpi(at96.bottom - at96.top, 144);
    // Tops and heights are exact because controls grow and move sideways only. The checks on left
    // and width are lower bounds for the same reason.
    EXPECT_EQ(r.top, ScaleToDpi(at96.top, 144)) << name;
    EXPECT_EQ(r.bottom - r.top, scaledHeight) << (label ? "labels size to their captions in the new font: " : "") << name;
    EXPECT_GE(r.left, ScaleToDpi(at96.left, 144)) << name;
    EXPECT_GE(r.right - r.left, scaledWidth) << (label ? "labels size to their captions in the new font: " : "") << name;
    bool needsMore = false;
    if (!TextOf(control).empty()) {
      const CaptionRoom room = RoomFor(control, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), 144);
      // The room is measured at the present width, so the growth is taken off again to get the
      // room at the scaled width. With a scaled width of 100, a present width of 108, a room of 90
      // and a caption of 85, the test is 85 > 90 - 8, so the caption did need more.
      needsMore = room.neededWidth > room.width - (r.right - r.left - scaledWidth);
      EXPECT_TRUE(room.fits()) << name;
    }
    placed.push_back({name, GetParent(control), at96, r, scaledWidth, needsMore});
  }
  int growth = 0;
  int moved = 0;
  for (const Placed& p : placed) {
    const int grown = p.now.right - p.now.left - p.scaledWidth;
    // Finds the control that explains a growth without a need of its own: one in the same parent
    // whose caption needed more and whose right edge was level with this one at 96 dpi and still
    // is.
    const auto linedUpWithGrown = [&](const Placed& q) {
      return q.needsMore && q.parent == p.parent && q.at96.right == p.at96.right && q.now.right == p.now.right;
    };
    if (p.needsMore) {
      EXPECT_GT(grown, 0) << "grows to hold its caption: " << p.name;
      // Adds up only the controls that grew for their own captions. Those that merely followed a
      // right edge are left out, which keeps the limits below tight.
      growth += grown;
    } else if (grown != 0) {
      EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), linedUpWithGrown))
          << "grows only for its caption or along with a control lined up with it: " << p.name;
    }
    // Keeps the greatest shift to the right beyond the scaled position.
    moved = std::max(moved, static_cast<int>(p.now.left - ScaleToDpi(p.at96.left, 144)));
  }
  EXPECT_GT(growth, 0) << "Wine's Tahoma at 144 dpi draws some captions wider than in proportion, the mute box's "
                          "among them: this test then no longer shows that a control grows";
  // The limit is the sum and not the largest single growth, because a control to the right of
  // several grown ones can be pushed by each of them.
  EXPECT_LE(moved, growth) << "controls move aside no further than others grew";
  RECT client{};
  GetClientRect(w().hwnd(), &client);
  // 930 is 620 * 1.5 and 681 is 454 * 1.5. The height is exact because nothing grows downwards.
  EXPECT_GE(client.right, 930);
  EXPECT_LE(client.right, 930 + growth) << "the window widens no further than its controls grew";
  EXPECT_EQ(client.bottom, 681);
  for (int i = 4; i < 12; ++i) EXPECT_TRUE(transcode().resolution().item_visible(i)) << "laying out shows every button again";
}

// Every control's place in its parent and the window's client area.
std::vector<RECT> LayoutOf(HWND window) {
  std::vector<RECT> layout;
  for (HWND control : ChildrenOf(window)) layout.push_back(RectInParent(control));
  RECT client{};
  GetClientRect(window, &client);
  layout.push_back(client);
  return layout;
}

// Does what the system does when the window is dragged to another monitor. At 96 dpi the suggested
// height is 440 while the designed client area is 454 high, so the window can only return to its
// first layout if its size comes from the layout and not from this rectangle.
void MoveToMonitorOfDpi(HWND window, int dpi) {
  RECT suggested{0, 0, 620 * dpi / 96, 440 * dpi / 96};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The form of std::equal with both ends also compares the lengths, so a missing or additional
// control makes the layouts differ. RECT has no comparison of its own, hence EqualRect.
bool SameLayout(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RECT& x, const RECT& y) { return EqualRect(&x, &y) != FALSE; });
}

// Reaches 144 dpi twice, straight from 96 and again by way of 192 and 120. Scaling each layout
// from the one before would let rounding add up: a width of 10 would go 15, 20, 13 and then 16
// instead of 15. Each layout has to start from the designed sizes.
TEST_F(MainWindowLayout, MovingBetweenMonitorsLaysTheWindowOutTheSameWayAtEachDpi) {
  ShowWindowAndRunShow();
  const std::vector<RECT> at96 = LayoutOf(w().hwnd());
  MoveToMonitorOfDpi(w().hwnd(), 144);
  const std::vector<RECT> at144 = LayoutOf(w().hwnd());
  MoveToMonitorOfDpi(w().hwnd(), 192);
  MoveToMonitorOfDpi(w().hwnd(), 120);
  MoveToMonitorOfDpi(w().hwnd(), 144);
  EXPECT_TRUE(SameLayout(LayoutOf(w().hwnd()), at144)) << "grown controls do not grow again";
  MoveToMonitorOfDpi(w().hwnd(), 96);
  EXPECT_TRUE(SameLayout(LayoutOf(w().hwnd()), at96)) << "back at 96 dpi everything is as designed";
}

// --- Radio groups as the rules rely on them ------------------------------

using RadioGroupBehaviour = WindowFixture;

TEST_F(RadioGroupBehaviour, ProgramSetIndexIsClampedAndRunsTheHandlerOnlyOnChange) {
  ShowWindowAndRunShow();
  // Set before the handler is installed, so that this call cannot be counted and the next one is
  // certain to be no change.
  capture().stereo_preset().set_item_index(3);
  int clicks = 0;
  capture().stereo_preset().set_on_click([&] { ++clicks; });
  capture().stereo_preset().set_item_index(3);
  EXPECT_EQ(clicks, 0);
  // 20 is cut down to 3, the last of the four items. That is already the selection, so the handler
  // stays quiet.
  capture().stereo_preset().set_item_index(20);
  EXPECT_EQ(capture().stereo_preset().item_index(), 3);
  EXPECT_EQ(clicks, 0);
  // Anything below zero becomes -1, which means no selection. That is a change from 3, so the
  // handler runs although no user clicked.
  capture().stereo_preset().set_item_index(-5);
  EXPECT_EQ(capture().stereo_preset().item_index(), -1);
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(IsChecked(capture().stereo_preset().item_hwnd(i)));
  ASSERT_TRUE(Click(capture().stereo_preset().item_hwnd(2)));
  EXPECT_EQ(capture().stereo_preset().item_index(), 2);
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(Click(capture().stereo_preset().item_hwnd(2)));
  EXPECT_EQ(clicks, 2) << "clicking the selected item changes nothing";
}

TEST_F(RadioGroupBehaviour, ItemsAreDisabledAndHiddenOneByOneAndEnabledTogether) {
  ui::RadioGroup& codec = capture().codec();
  codec.set_item_enabled(2, false);
  // Hiding and disabling are separate: item 3 is hidden but stays enabled, and item 2 is the other
  // way round.
  codec.set_item_visible(3, false);
  EXPECT_FALSE(codec.item_enabled(2));
  EXPECT_TRUE(codec.item_enabled(3));
  EXPECT_FALSE(codec.item_visible(3));
  codec.set_item_index(2);
  EXPECT_EQ(codec.item_index(), 2) << "a disabled button can still be selected by the program";
  EXPECT_TRUE(IsChecked(codec.item_hwnd(2)));
  codec.set_group_enabled(true);
  EXPECT_FALSE(codec.item_enabled(2)) << "the group was enabled already";
  // Only a real change of the group's state reaches the buttons, and then it reaches all four.
  // Item 2, disabled on its own before, comes back enabled, because the group does not remember
  // single items.
  codec.set_group_enabled(false);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(codec.item_enabled(i));
  codec.set_group_enabled(true);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(codec.item_enabled(i));
}

// --- The resolution rules through clicks ----------------------------------

using WindowRules = WindowFixture;

TEST_F(WindowRules, RawVideoSwitchesCaptureCodecAndEffectsOffAndBackOnWithNvencButtons) {
  ShowWindowAndRunShow();
  // Without this the check further down would prove nothing: the NVENC buttons must be off before
  // the group is switched off and on again.
  ASSERT_FALSE(capture().codec().item_enabled(2)) << "no NVENC here";
  // Item 12 is "rawvideo", the last of the capture sizes. Item 3 below is an ordinary size, and
  // choosing it undoes what raw video switched off.
  ASSERT_TRUE(Click(capture().resolution().item_hwnd(12)));
  EXPECT_FALSE(capture().codec().enabled());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(capture().codec().item_enabled(i));
  EXPECT_FALSE(capture().effects().fade_out().enabled());
  EXPECT_FALSE(capture().effects().pad_16x9().enabled());
  ASSERT_TRUE(Click(capture().resolution().item_hwnd(3)));
  EXPECT_TRUE(capture().codec().enabled());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(capture().codec().item_enabled(i)) << "the NVENC buttons disabled at start-up come back too";
  EXPECT_TRUE(capture().effects().fade_out().enabled());
  EXPECT_FALSE(IsEnabledForUser(capture().effects().fade_out().hwnd())) << "their group box stays disabled";
}

// A size that needs H.265 moves an H.264 choice there, whether the user
// clicks the size or the program sets it, and a smaller size never moves it
// back. It selects an NVENC choice even where that is disabled.
TEST_F(WindowRules, ALargeSizeMovesItsCodecToH265AndNeverBack) {
  ShowWindowAndRunShow();
  // Only H.264 NVENC found: the H.265 NVENC choices are disabled.
  for (ui::RadioGroup* codecs : {&capture().codec(), &transcode().codec()})
    ui::DisableMissingNvenc(*codecs, {.h264 = true, .hevc = false});
  // One move from a small size to a large one. The codecs come in pairs, 0 to 1 on the processor
  // and 2 to 3 on NVENC, so the rule changes the format and keeps the encoder. Size 10 is
  // 4800*3840 in the capture group, and size 3 is 8K in the transcode group.
  struct SizeRuleCase {
    const char* name;
    ui::RadioGroup& sizes;
    ui::RadioGroup& codecs;
    int smallSize, largeSize;
    int codecBefore, codecAfter;
    bool clicked;  // else set by the program
  };
  const SizeRuleCase cases[] = {
      {"capture, H.264 (CPU) at 4800*3840", capture().resolution(), capture().codec(), 0, 10, 0, 1, true},
      {"capture, H.264 (NVENC) at 4800*3840", capture().resolution(), capture().codec(), 0, 10, 2, 3, true},
      {"transcode, H.264 (NVENC) at 8K", transcode().resolution(), transcode().codec(), 1, 3, 2, 3, true},
      {"transcode, H.264 (CPU) at 8K set by the program", transcode().resolution(), transcode().codec(), 1, 3, 0, 1,
       false},
  };
  for (const SizeRuleCase& c : cases) {
    // The small size comes first because a group runs its handler only when the index changes. The
    // transcode size starts out at 3, so without this step choosing 8K would change nothing and
    // codec 2 would stay where it is.
    c.sizes.set_item_index(c.smallSize);
    c.codecs.set_item_index(c.codecBefore);
    if (c.clicked) {
      ASSERT_TRUE(Click(c.sizes.item_hwnd(c.largeSize))) << c.name;
    } else {
      c.sizes.set_item_index(c.largeSize);
    }
    EXPECT_EQ(c.codecs.item_index(), c.codecAfter) << c.name;
    EXPECT_TRUE(IsChecked(c.codecs.item_hwnd(c.codecAfter))) << c.name;
    ASSERT_TRUE(Click(c.sizes.item_hwnd(c.smallSize))) << c.name;
    EXPECT_EQ(c.codecs.item_index(), c.codecAfter) << "never back: " << c.name;
  }
  EXPECT_FALSE(capture().codec().item_enabled(3)) << "enabling the enabled group touches no button";
}

TEST_F(WindowRules, ShowHidesEmptyItemsAndAppliesTheNvencRules) {
  ShowWindowAndRunShow();
  // Items 4 to 11 are the transcode sizes with empty captions. They keep their indexes while
  // hidden.
  for (int i = 4; i < 12; ++i) EXPECT_FALSE(transcode().resolution().item_visible(i));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(transcode().resolution().item_visible(i));
  EXPECT_TRUE(status().nvenc_missing().visible());
  EXPECT_FALSE(status().nvenc_found().visible());
  for (ui::RadioGroup* group : {&capture().codec(), &transcode().codec()}) {
    EXPECT_TRUE(group->item_enabled(0));
    EXPECT_TRUE(group->item_enabled(1));
    EXPECT_FALSE(group->item_enabled(2));
    EXPECT_FALSE(group->item_enabled(3));
  }
}

// With H.264 NVENC alone the choice stays at 3, although that is the H.265 one: a single format
// found is enough to leave the selection alone. With neither format it goes from 3 to 1, which
// keeps H.265 and changes only the encoder.
TEST_F(WindowRules, OnlyWithoutAnyNvencDoBothCodecsFallBackToTheProcessor) {
  for (ui::RadioGroup* codecs : {&capture().codec(), &transcode().codec()}) {
    codecs->set_item_index(3);
    ui::FallBackToCpuCodec(*codecs, {.h264 = true, .hevc = false});
    EXPECT_EQ(codecs->item_index(), 3);
    ui::FallBackToCpuCodec(*codecs, {});
    EXPECT_EQ(codecs->item_index(), 1);
  }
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
MessageBoxInfo ErrorBoxFor(ui::MainWindow& window, const std::wstring& message) {
  bool after = false;
  const MessageBoxInfo seen = ErrorBoxDuring([&] { window.RunHandler([&] { throw AppError(message); after = true; }); });
  EXPECT_FALSE(after);
  return seen;
}

using ErrorBox = WindowFixture;

TEST_F(ErrorBox, ShowsTheMessageWithFullStopRuleErrorIconAndApplicationTitle) {
  const MessageBoxInfo plain = ErrorBoxFor(w(), L"Invalid argument to date encode");
  EXPECT_EQ(plain.caption, L"Tavitest");
  // The message was thrown without an end mark and gets a full stop. The second one below ends in
  // an exclamation mark and is shown as it is.
  EXPECT_EQ(plain.text, L"Invalid argument to date encode.");
  EXPECT_TRUE(plain.hasIcon);
  EXPECT_EQ(plain.buttons.size(), 1u);
  const MessageBoxInfo exclaimed = ErrorBoxFor(w(), L"Could not execute command line!");
  EXPECT_EQ(exclaimed.text, L"Could not execute command line!");
  EXPECT_TRUE(IsWindow(w().hwnd())) << "the window goes on running";
}

TEST_F(ErrorBox, ShowsAnErrorOfARadioGroupsCallbackAfterAClick) {
  ShowWindowAndRunShow();
  capture().stereo_preset().set_on_click([] { throw AppError(L"Stereo failed"); });
  // A click on the item already selected runs no callback, and then no box would appear.
  ASSERT_NE(capture().stereo_preset().item_index(), 2);
  // A failed ASSERT inside the lambda leaves only the lambda, so the reading thread is still
  // joined before the test goes on.
  const MessageBoxInfo seen = ErrorBoxDuring([&] { ASSERT_TRUE(Click(capture().stereo_preset().item_hwnd(2))); });
  EXPECT_EQ(seen.caption, L"Tavitest");
  EXPECT_EQ(seen.text, L"Stereo failed.");
  EXPECT_TRUE(seen.hasIcon);
  EXPECT_EQ(capture().stereo_preset().item_index(), 2) << "the selection changed before its callback ran";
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
  transcode().button().set_enabled(true);  // an empty capture folder disables it
  // `control` owns the callback and `target` is the window that gets the click. They differ for a
  // radio group, where the callback belongs to the group and the click goes to one of its buttons.
  // `click` is a plain function pointer, which fits ClickLabel as well as a lambda without
  // captures.
  struct ClickCase {
    const char* name;
    ui::Clickable& control;
    HWND target;
    bool (*click)(HWND);
  };
  const auto button = [](HWND control) { return Click(control); };
  const ClickCase cases[] = {
      {"START", capture().start_button(), capture().start_button().hwnd(), button},
      {"Transcode", transcode().button(), transcode().button().hwnd(), button},
      {"tape traps, in its group", capture().tape_traps(), capture().tape_traps().hwnd(), button},
      {"transcode 16:9, in its group", transcode().effects().pad_16x9(), transcode().effects().pad_16x9().hwnd(), button},
      {"music mute", presentation().mute_box(), presentation().mute_box().hwnd(), button},
      {"stereo preset item", capture().stereo_preset(), capture().stereo_preset().item_hwnd(2), button},
      {"capture codec item", capture().codec(), capture().codec().item_hwnd(1), button},
      {"web link", status().web_link(), status().web_link().hwnd(), ClickLabel},
  };
  // The two radio items must not be selected yet, since choosing the current item runs no callback
  // and the counts would be one short.
  ASSERT_NE(capture().stereo_preset().item_index(), 2);
  ASSERT_NE(capture().codec().item_index(), 1);
  std::vector<int> clicks(std::size(cases), 0);
  // All callbacks are in place before the first click, so one that runs by mistake shows up in its
  // own count. The index is captured by value because each callback outlives its turn of the loop.
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].control.set_on_click([&clicks, i] { ++clicks[i]; });

  for (size_t i = 0; i < std::size(cases); ++i) {
    // Compares all the counts and not just the one expected to rise, which is how a click that
    // also reached another control is found.
    std::vector<int> expected = clicks;
    ++expected[i];
    ASSERT_TRUE(cases[i].click(cases[i].target)) << cases[i].name;
    EXPECT_EQ(clicks, expected) << cases[i].name;
  }
}

// Check boxes differ from radio groups here: setting a group's index from the program does run its
// handler. Both boxes start unchecked, so each call is a real change and still must stay silent.
TEST_F(CommandReflection, SettingStatesFromTheProgramRunsNoCheckBoxCallback) {
  int changes = 0;
  presentation().mute_box().set_on_click([&] { ++changes; });
  transcode().effects().fade_out().set_on_click([&] { ++changes; });
  presentation().mute_box().set_checked(true);
  transcode().effects().fade_out().set_checked(true);
  EXPECT_EQ(changes, 0);
}

// --- The window procedure ---------------------------------------------------

constexpr UINT kFailingMessage = WM_APP + 1;

// A window whose handler fails for one message.
class FailingWindow : public ui::WindowBase<FailingWindow> {
 public:
  static constexpr ui::WindowClass kWindowClass{L"TavitestFailingWindow"};
  FailingWindow() {
    // Must come before CreateWindowExW, which finds the class by its name.
    RegisterWindowClass();
    hwnd_ = CreateWindowExW(0, kWindowClass.name, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleW(nullptr), CreationParameter());
  }
  // Destroying the window sends it more messages. Doing it here lets them reach HandleMessage
  // while this object is still whole.
  ~FailingWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  int failures = 0;
  int handled = 0;

 private:
  friend class ui::WindowBase<FailingWindow>;
  // Works with the handle passed in and not with hwnd_, because the first messages arrive while
  // CreateWindowExW is still running and hwnd_ is null.
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFailingMessage) {
      ++handled;
      throw std::runtime_error("handler failed");
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // Runs while an exception is being dealt with. As it is noexcept, a throw from here would end
  // the process.
  void OnMessageFailed() noexcept { ++failures; }
  HWND hwnd_ = nullptr;
};

TEST(WindowProcedure, AnExceptionOfAHandlerStaysInsideAndTheWindowGoesOn) {
  FailingWindow window;
  ASSERT_NE(window.hwnd(), nullptr);
  SendMessageW(window.hwnd(), kFailingMessage, 0, 0);
  // The second message shows that the first failure left the window able to handle messages. Both
  // counts must reach 2, one for each message handled and one for each exception caught.
  SendMessageW(window.hwnd(), kFailingMessage, 0, 0);
  EXPECT_EQ(window.handled, 2);
  EXPECT_EQ(window.failures, 2);
  EXPECT_TRUE(IsWindow(window.hwnd()));
}

}  // namespace
}  // namespace tavi::test

// The keyboard on the window, driven by real key input to the foreground
// window and handled as the program's message loop handles it: Alt and a
// caption's underlined letter, Tab and Shift+Tab, Space and Enter. The
// captions' access keys are checked on every control the window shows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "uia.h"
#include "window_fixture.h"
#include "ui/access_keys.h"
#include "ui/dialog_keys.h"

namespace tavi::test {
namespace {

// Every captioned control of the window with the captions it can show.
std::vector<KeyedControl> KeyedControlsOf(HWND window, const std::vector<const ui::PushButton*>& buttons) {
  std::vector<KeyedControl> controls;
  for (HWND control : ChildrenOf(window)) {
    const std::wstring text = TextOf(control);
    if (text.empty() || !DrawsAccessKey(control)) continue;
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const bool radio = ClassOf(control) == L"Button" && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
    KeyedControl keyed{{text}, !radio};
    for (const ui::PushButton* button : buttons)
      if (button->hwnd() == control) keyed.captions = button->captions();
    controls.push_back(keyed);
  }
  return controls;
}

using AccessKeysOfTheWindow = WindowFixture;

TEST_F(AccessKeysOfTheWindow, EveryCaptionedControlButRadioItemsHasALetterOfItsOwn) {
  const std::vector<KeyedControl> controls =
      KeyedControlsOf(w().hwnd(), {&capture().start_button(), &transcode().button(), &transcode().pause_button()});
  std::wstring problems;
  for (const std::wstring& problem : AccessKeyProblems(controls)) problems += L"\n  " + problem;
  EXPECT_EQ(Narrow(problems), "");
  int keyed = 0;
  for (const KeyedControl& control : controls) keyed += control.needsKey;
  // 3 push buttons, 8 check boxes, 8 groups and the label "When done".
  EXPECT_EQ(keyed, 20) << "a control that no longer draws its key drops out of the check";
  EXPECT_TRUE(DrawsAccessKey(transcode().when_done_label().hwnd())) << "the label names the choice after it";
  EXPECT_FALSE(DrawsAccessKey(status().web_link().hwnd())) << "the link shows its address as it is";
}

// A key pressed or let go.
INPUT Key(WORD key, bool up = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// The window in front, shown, its NVENC test encodes ended, one capture
// listed so that the Transcode button can be pressed, and every message
// handled as the program's message loop handles it.
class KeyboardOnTheWindow : public WindowFixture {
 protected:
  void SetUp() override {
    base_.WriteFile(L"capture_video\\video_01.02.2024_10-00-00_1.mp4", "a capture");
    Start();
    w().ScanCaptureFolder();
    SetForegroundWindow(w().hwnd());
    ASSERT_TRUE(Pump([&] { return GetForegroundWindow() == w().hwnd(); })) << "the window is in front";
  }

  // Handles this thread's messages through the dialog keys until `condition`
  // holds or `timeout` has passed.
  template <typename Condition>
  bool Pump(Condition condition, Duration timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (ui::TranslateDialogKeys(w().hwnd(), msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(10);
    }
  }

  // Presses the keys together, in order, and lets them go in reverse.
  void Chord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) inputs.push_back(Key(key));
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) inputs.push_back(Key(*it, true));
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
  }
  // A key typed and waited for: it has arrived once the focus is `focus`.
  bool TypeUntilFocusOn(std::initializer_list<WORD> keys, HWND focus) {
    Chord(keys);
    return Pump([&] { return GetFocus() == focus; });
  }

  HWND Chosen(ui::RadioGroup& group) { return group.item_hwnd(group.item_index()); }
};

TEST_F(KeyboardOnTheWindow, AltAndTheLetterReachEachControl) {
  int started = 0, transcoded = 0, paused = 0;
  capture().start_button().set_on_click([&] { ++started; });
  transcode().button().set_on_click([&] { ++transcoded; });
  transcode().pause_button().set_on_click([&] { ++paused; });
  transcode().ShowPauseButton(true, false);

  struct Reached {
    WORD letter;
    const char* control;
    HWND focus;
    std::function<bool()> pressed;  // what the key did, besides moving the focus
  };
  ui::CheckBox& skip = transcode().skip_transcoded();
  ui::CheckBox& traps = capture().tape_traps();
  ui::CheckBox& autostart = capture().tape_auto_start();
  ui::CheckBox& fade = transcode().effects().fade_out();
  ui::CheckBox& pad = transcode().effects().pad_16x9();
  ui::CheckBox& mute = presentation().mute_box();
  const bool trapsBefore = traps.checked();
  const bool fadeBefore = fade.checked();
  const Reached cases[] = {
      {'S', "START", capture().start_button().hwnd(), [&] { return started == 1; }},
      {'T', "the Transcode button", transcode().button().hwnd(), [&] { return transcoded == 1; }},
      {'E', "Pause", transcode().pause_button().hwnd(), [&] { return paused == 1; }},
      {'K', "the skip box", skip.hwnd(), [&] { return skip.checked(); }},
      {'W', "When done", transcode().when_done_choice().hwnd(), nullptr},
      {'L', "Resolution for capture", Chosen(capture().resolution()), nullptr},
      {'C', "Codec for capture", Chosen(capture().codec()), nullptr},
      {'I', "Resolution for transcode", Chosen(transcode().resolution()), nullptr},
      {'D', "Codec for transcode", Chosen(transcode().codec()), nullptr},
      {'G', "Tape settings", traps.hwnd(), [&] { return traps.checked() == trapsBefore; }},
      {'U', "Use tape traps", traps.hwnd(), [&] { return traps.checked() != trapsBefore; }},
      {'A', "Autostart tape", autostart.hwnd(), [&] { return autostart.checked(); }},
      {'P', "Stereo Preset", Chosen(capture().stereo_preset()), nullptr},
      {'N', "Transcode Effect", fade.hwnd(), [&] { return fade.checked() == fadeBefore; }},
      {'F', "Add fade-out", fade.hwnd(), [&] { return fade.checked() != fadeBefore; }},
      {'1', "16:9", pad.hwnd(), [&] { return pad.checked(); }},
      {'M', "Music mute", mute.hwnd(), [&] { return mute.checked(); }},
  };
  for (const Reached& c : cases) {
    EXPECT_TRUE(TypeUntilFocusOn({VK_MENU, c.letter}, c.focus)) << "Alt+" << char(c.letter) << ": " << c.control;
    if (c.pressed) {
      EXPECT_TRUE(Pump(c.pressed)) << "Alt+" << char(c.letter) << " presses " << c.control;
    }
  }
  EXPECT_EQ(started, 1) << "START pressed once";

  // The capture effects come from the settings file only: their keys reach nothing.
  for (const WORD letter : {'R', 'O', '9'}) {
    SetFocus(mute.hwnd());
    Chord({VK_MENU, letter});
    // The next key arrives after this one has been handled.
    EXPECT_TRUE(TypeUntilFocusOn({VK_MENU, 'W'}, transcode().when_done_choice().hwnd()));
    EXPECT_EQ(GetFocus(), transcode().when_done_choice().hwnd());
    EXPECT_FALSE(capture().effects().fade_out().checked());
    EXPECT_FALSE(capture().effects().pad_16x9().checked());
  }
}

TEST_F(KeyboardOnTheWindow, ArrowsMoveTheChoiceWithinItsGroupAndApplyItsRules) {
  ui::RadioGroup& resolution = capture().resolution();
  ui::RadioGroup& codec = capture().codec();
  resolution.set_item_index(8);
  codec.set_item_index(0);
  ASSERT_TRUE(TypeUntilFocusOn({VK_MENU, 'L'}, resolution.item_hwnd(8)));
  ASSERT_TRUE(TypeUntilFocusOn({VK_DOWN}, resolution.item_hwnd(9)));
  EXPECT_EQ(resolution.item_index(), 9) << "4320*3456";
  EXPECT_EQ(codec.item_index(), 1) << "the rule of the click: H.264 moves to H.265 from 4320*3456 on";
  ASSERT_TRUE(TypeUntilFocusOn({VK_UP}, resolution.item_hwnd(8)));
  EXPECT_EQ(resolution.item_index(), 8);

  // From the last item the arrows go round within the group, past its
  // hidden items, and never out of it.
  ui::RadioGroup& transcodeResolution = transcode().resolution();
  transcodeResolution.set_item_index(3);
  ASSERT_TRUE(TypeUntilFocusOn({VK_MENU, 'I'}, transcodeResolution.item_hwnd(3)));
  ASSERT_TRUE(TypeUntilFocusOn({VK_DOWN}, transcodeResolution.item_hwnd(0)));
  EXPECT_EQ(transcodeResolution.item_index(), 0);
  ASSERT_TRUE(TypeUntilFocusOn({VK_LEFT}, transcodeResolution.item_hwnd(3)));
  EXPECT_EQ(transcodeResolution.item_index(), 3);
}

TEST_F(KeyboardOnTheWindow, TabAndShiftTabGoFromGroupToGroup) {
  ui::CheckBox& fade = transcode().effects().fade_out();
  // Tab comes to a radio group's chosen item, and to each enabled box.
  const std::vector<HWND> order{capture().start_button().hwnd(),
                                transcode().button().hwnd(),
                                transcode().skip_transcoded().hwnd(),
                                transcode().when_done_choice().hwnd(),
                                Chosen(capture().resolution()),
                                Chosen(capture().codec()),
                                Chosen(transcode().resolution()),
                                Chosen(transcode().codec()),
                                capture().tape_traps().hwnd(),
                                capture().tape_auto_start().hwnd(),
                                Chosen(capture().stereo_preset()),
                                fade.hwnd(),
                                transcode().effects().pad_16x9().hwnd(),
                                presentation().mute_box().hwnd()};
  SetFocus(order.front());
  for (size_t i = 1; i <= order.size(); ++i)
    ASSERT_TRUE(TypeUntilFocusOn({VK_TAB}, order[i % order.size()])) << "Tab to stop " << i % order.size();
  for (size_t i = order.size(); i-- > 0;)
    ASSERT_TRUE(TypeUntilFocusOn({VK_SHIFT, VK_TAB}, order[i])) << "Shift+Tab to stop " << i;
}

TEST_F(KeyboardOnTheWindow, SpacePressesTheFocusedBoxAndEnterOnlyAFocusedButton) {
  int started = 0, transcoded = 0;
  capture().start_button().set_on_click([&] { ++started; });
  transcode().button().set_on_click([&] { ++transcoded; });
  ui::CheckBox& skip = transcode().skip_transcoded();
  ui::RadioGroup& resolution = capture().resolution();
  const int chosen = resolution.item_index();

  // Enter on a radio item, a box and the choice list presses nothing: the
  // window has no default button.
  EXPECT_EQ(SendMessageW(w().hwnd(), DM_GETDEFID, 0, 0), 0);
  for (const HWND focus : {Chosen(resolution), skip.hwnd(), transcode().when_done_choice().hwnd()}) {
    SetFocus(focus);
    Chord({VK_RETURN});
    // The next key arrives after Enter has been handled.
    ASSERT_TRUE(TypeUntilFocusOn({VK_MENU, 'G'}, capture().tape_traps().hwnd()));
  }
  EXPECT_EQ(started + transcoded, 0) << "Enter pressed a button that had no focus";
  EXPECT_FALSE(skip.checked());
  EXPECT_EQ(resolution.item_index(), chosen);
  EXPECT_EQ(transcode().when_done_choice().item_index(), 0);

  SetFocus(skip.hwnd());
  Chord({VK_SPACE});
  EXPECT_TRUE(Pump([&] { return skip.checked(); })) << "Space ticks the focused box";

  SetFocus(transcode().button().hwnd());
  Chord({VK_RETURN});
  EXPECT_TRUE(Pump([&] { return transcoded == 1; })) << "Enter presses the focused button";
  Chord({VK_SPACE});
  EXPECT_TRUE(Pump([&] { return transcoded == 2; })) << "and so does Space";
  EXPECT_EQ(started, 0);
}

}  // namespace
}  // namespace tavi::test

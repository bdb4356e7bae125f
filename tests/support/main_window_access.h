/*
 * Gives tests direct use of a window's private controls and methods without copying any state. An
 * access object is built around an existing MainWindow and binds a reference to each listed
 * member, so reads show the window's current state and writes change it. The methods forward to
 * the window in the same way. The window has to outlive the access object.
 */
#pragma once
// The window tests' one way into the main window's controls, state and
// handlers, which the window keeps private. Header only, like the fixture.
#include <functional>

#include "ui/main_window.h"

namespace tavi::ui {

// Private members are reachable only because MainWindow grants this class access, so its name and
// namespace have to match that grant.
class MainWindowTestAccess {
 public:
  explicit MainWindowTestAccess(MainWindow& window)
      : window_(window),
        ImageDravonil(window.ImageDravonil),
        Label1(window.Label1),
        Label2(window.Label2),
        Label3(window.Label3),
        Label4(window.Label4),
        Label5(window.Label5),
        Label6(window.Label6),
        Image2(window.Image2),
        Label7(window.Label7),
        ImageIntro(window.ImageIntro),
        Label8(window.Label8),
        Label9(window.Label9),
        Button1(window.Button1),
        Button2(window.Button2),
        RadioGroup1(window.RadioGroup1),
        RadioGroup2(window.RadioGroup2),
        RadioGroup3(window.RadioGroup3),
        RadioGroup4(window.RadioGroup4),
        GroupBox1(window.GroupBox1),
        CheckBox1(window.CheckBox1),
        CheckBox2(window.CheckBox2),
        RadioGroup5(window.RadioGroup5),
        GroupBox2(window.GroupBox2),
        CheckBox3(window.CheckBox3),
        CheckBox4(window.CheckBox4),
        GroupBox3(window.GroupBox3),
        CheckBox5(window.CheckBox5),
        CheckBox6(window.CheckBox6),
        FileListBox1(window.FileListBox1),
        AdvCheckBox1(window.AdvCheckBox1),
        MediaPlayer1(window.MediaPlayer1),
        Timer1(window.Timer1),
        TimerIntro(window.TimerIntro),
        CapturePresets(window.CapturePresets),
        TranscodePresets(window.TranscodePresets),
        Artwork(window.Artwork),
        MascotPicture(window.MascotPicture) {}

  HWND hwnd() const { return window_.hwnd(); }
  int dpi() const { return window_.dpi(); }
  BackgroundMusic& music() { return window_.music_; }
  IntroView& intro_view() { return window_.intro_; }
  // Read-only, unlike music() and intro_view(), which hand out objects a test can change.
  const IntroAnimation* intro() const { return window_.intro_.animation(); }

  // This and the methods below call straight into the window, so no click or timer message is
  // needed to run them, and their arguments pass through unchanged.
  void RunHandler(const std::function<void()>& handler) { window_.RunHandler(handler); }
  void ShowNvencStatus(bool h264Available) { window_.ShowNvencStatus(h264Available); }
  void DisableMissingNvenc(bool h264, bool hevc) { window_.DisableMissingNvenc(h264, hevc); }
  void FallBackToCpuCodecs(bool h264, bool hevc) { window_.FallBackToCpuCodecs(h264, hevc); }
  void checkfiles() { window_.checkfiles(); }
  void TimerIntroTimer() { window_.TimerIntroTimer(); }
  void Button2Click() { window_.Button2Click(); }

 private:
  MainWindow& window_;

 public:
  // A reference cannot be left unbound, so a control added here also needs its line in the
  // constructor, in the same order because members are initialised as declared.
  PictureBox& ImageDravonil;
  Label& Label1;
  Label& Label2;
  Label& Label3;
  Label& Label4;
  Label& Label5;
  Label& Label6;
  PictureBox& Image2;
  Label& Label7;
  PictureBox& ImageIntro;
  Label& Label8;
  Label& Label9;
  PushButton& Button1;
  PushButton& Button2;
  RadioGroup& RadioGroup1;
  RadioGroup& RadioGroup2;
  RadioGroup& RadioGroup3;
  RadioGroup& RadioGroup4;
  GroupBox& GroupBox1;
  CheckBox& CheckBox1;
  CheckBox& CheckBox2;
  RadioGroup& RadioGroup5;
  GroupBox& GroupBox2;
  CheckBox& CheckBox3;
  CheckBox& CheckBox4;
  GroupBox& GroupBox3;
  CheckBox& CheckBox5;
  CheckBox& CheckBox6;
  NameList& FileListBox1;
  CheckBox& AdvCheckBox1;
  Placeholder& MediaPlayer1;
  WindowTimer& Timer1;
  WindowTimer& TimerIntro;
  // The type is written with its namespace because the member has the same name and would
  // otherwise hide it inside the class.
  tavi::CapturePresets& CapturePresets;
  tavi::TranscodePresets& TranscodePresets;
  ArtworkChoice& Artwork;
  Picture& MascotPicture;
};

}  // namespace tavi::ui

#pragma once
// The program's one window: its controls, their rules and its handlers.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/controls.h"
#include "ui/gdi.h"

namespace tavi::ui {

// The web page the link label shows and opens.
inline constexpr wchar_t kWebLink[] = L"https://example.org/tavimorunder";
inline constexpr wchar_t kWindowCaption[] = L"Tavimorunder 2.1.1";
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";

class MainWindow {
 public:
  // `applicationTitle` captions the error boxes.
  explicit MainWindow(std::wstring applicationTitle);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Creates the window and its controls and runs the creation handler; the
  // window is still hidden afterwards.
  void Create();
  // Shows the window, which runs the show handler.
  void ShowForm();
  HWND hwnd() const { return hwnd_; }
  const std::wstring& application_title() const { return applicationTitle_; }

  // Runs a handler; an error escaping it is shown in the error box and the
  // window goes on running.
  void RunHandler(const std::function<void()>& handler);
  void ShowErrorBox(const std::wstring& message);

  // Window rules that the show handler applies.
  void HideEmptyTranscodeItems();                       // W4
  void ShowNvencStatus(bool h264Available);             // W5
  void DisableMissingNvenc(bool h264, bool hevc);       // W6
  void FallBackToCpuCodecs(bool h264, bool hevc);       // W7

  // Handlers.
  void FormCreate();
  void Show();
  void RadioGroup1Click();  // W1
  void RadioGroup3Click();  // W2
  void Label6Click();       // W3

  // Controls, in the order they are created (which is also the tab order).
  PictureBox ImageDravonil;
  Label Label1, Label2, Label3, Label4, Label5, Label6;
  PictureBox Image2;
  Label Label7;
  PictureBox ImageIntro;
  Label Label8, Label9;
  PushButton Button1, Button2;
  RadioGroup RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4;
  GroupBox GroupBox1;
  CheckBox CheckBox1, CheckBox2;
  RadioGroup RadioGroup5;
  GroupBox GroupBox2;
  CheckBox CheckBox3, CheckBox4;
  GroupBox GroupBox3;
  CheckBox CheckBox5, CheckBox6;
  NameList FileListBox1;
  CheckBox AdvCheckBox1;
  Placeholder MediaPlayer1;
  WindowTimer Timer1, TimerIntro;

  int dpi() const { return typeface_.dpi; }
  HFONT font() const { return typeface_.font; }
  HFONT link_font() const { return typeface_.linkFont; }

 private:
  static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void MakeFonts(int dpi);
  void ApplyDpi(int dpi, const RECT* suggested);
  void OnCommand(int id, int code);
  template <typename F>
  void ForEachControl(F f);

  std::wstring applicationTitle_;
  HWND hwnd_ = nullptr;
  UniqueFont font_;
  UniqueFont linkFont_;
  Typeface typeface_;
};

}  // namespace tavi::ui

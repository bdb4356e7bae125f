/*
 * Builds a dialog template in memory and runs it as a modal box that counts down. The layout and
 * the counting state live on the stack of RunCountdownBox, which blocks until the box ends, so the
 * dialog procedure can keep a plain pointer to them. Timer ticks lower the count and refresh the
 * text; the dialog's end code tells an expired count from a cancel.
 */
#include "ui/countdown_box.h"

#include <vector>

namespace tavi::ui {

namespace {

constexpr int kTextId = 100;
constexpr UINT_PTR kTickTimer = 1;

// A dialog template built in memory: the box needs no resource of its own.
class DialogTemplate {
 public:
  DialogTemplate(const std::wstring& caption, short width, short height, WORD items) {
    const DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AddDword(style);
    AddDword(0);  // extended style
    words_.push_back(items);
    for (const short value : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    AddText(caption);
    // DS_SETFONT makes the system read a point size and a face name here, straight after the
    // caption.
    words_.push_back(8);  // points
    AddText(L"MS Shell Dlg");
  }

  // `windowClass`: 0x0080 a button, 0x0082 a static text.
  void AddItem(DWORD style, short x, short y, short width, short height, WORD id, WORD windowClass,
               const std::wstring& text) {
    // A three-letter caption gives 11 + 4 + 1 + 13 = 29 words before the first item, so one
    // padding word makes it 30.
    if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD boundary
    AddDword(style | WS_CHILD | WS_VISIBLE);
    AddDword(0);
    for (const short value : {x, y, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(windowClass);
    AddText(text);
    words_.push_back(0);  // no creation data
  }

  // Adding an item can move the buffer, so take this pointer after the last AddItem.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void AddDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void AddText(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

struct CountdownState {
  const Countdown& countdown;
  int left;
};

INT_PTR CALLBACK CountdownProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores it; earlier messages reach this procedure too.
  auto* state = reinterpret_cast<CountdownState*>(GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<CountdownState*>(lParam);
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      SetDlgItemTextW(box, kTextId, state->countdown.text(state->left).c_str());
      SetTimer(box, kTickTimer, state->countdown.tickMs, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam != kTickTimer || !state) break;
      // From 3 the text shows 3, 2, 1 and the third tick ends the box; a start of 0 still waits
      // one tick.
      if (--state->left <= 0) {
        KillTimer(box, kTickTimer);
        EndDialog(box, IDOK);
      } else {
        SetDlgItemTextW(box, kTextId, state->countdown.text(state->left).c_str());
      }
      return TRUE;
    case WM_COMMAND:
      // Escape and the caption's close button arrive as IDCANCEL too.
      if (LOWORD(wParam) == IDCANCEL) {
        KillTimer(box, kTickTimer);
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

bool RunCountdownBox(HWND owner, const Countdown& countdown) {
  DialogTemplate layout(countdown.caption, 230, 62, 2);
  layout.AddItem(SS_LEFT | SS_NOPREFIX, 10, 10, 210, 24, kTextId, 0x0082, countdown.text(countdown.seconds));
  layout.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP, 170, 40, 50, 14, IDCANCEL, 0x0080, L"Cancel");
  CountdownState state{countdown, countdown.seconds};
  // A failed call returns 0 or -1, neither of which is IDOK.
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.get(), owner, &CountdownProc,
                                 reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace tavi::ui

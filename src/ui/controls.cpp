#include "ui/controls.h"

#include <algorithm>
#include <utility>

#include "ui/dpi.h"
#include "base/gdi_handles.h"

namespace tavi::ui {

namespace {

constexpr wchar_t kGroupClass[] = L"TavimorunderGroup";
constexpr wchar_t kPictureClass[] = L"TavimorunderPicture";

RECT ScaledRect(const DesignRect& r, int dpi) {
  const int left = ScaleToDpi(r.left, dpi);
  const int top = ScaleToDpi(r.top, dpi);
  return {left, top, left + ScaleToDpi(r.width, dpi), top + ScaleToDpi(r.height, dpi)};
}

SIZE MeasureText(HWND window, HFONT font, const std::wstring& text) {
  ScreenDc dc(window);
  SelectGuard select(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    size.cy = metrics.tmHeight;
  }
  return size;
}

int FontHeight(HWND window, HFONT font) { return MeasureText(window, font, L"0").cy; }

void RegisterClassOnce(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW existing{sizeof(existing)};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) return;
  WNDCLASSEXW wc{sizeof(wc)};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace

// --- Control ---------------------------------------------------------------

bool Control::enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
void Control::set_enabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled);
}
bool Control::visible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }
void Control::set_visible(bool visible) {
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

std::wstring Control::text() const {
  if (!hwnd_) return {};
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Control::set_text(const std::wstring& text) {
  if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

void Control::ApplyTypeface(const Typeface& typeface) {
  if (!hwnd_) return;
  const RECT r = ScaledRect(design_, typeface.dpi);
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(typeface.font), TRUE);
}

void Control::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

void Control::CreateWindowed(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                             DWORD exStyle, DesignRect rect, int id, const Typeface& typeface) {
  design_ = rect;
  const RECT r = ScaledRect(rect, typeface.dpi);
  hwnd_ = CreateWindowExW(exStyle, windowClass, text.c_str(), style | WS_CHILD, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(typeface.font), FALSE);
}

// --- Label -----------------------------------------------------------------

void Label::Create(HWND parent, DesignRect position, const std::wstring& caption, const Typeface& typeface,
                   int id, bool link) {
  link_ = link;
  CreateWindowed(parent, L"STATIC", caption, WS_VISIBLE | SS_LEFT | SS_NOPREFIX | (link ? SS_NOTIFY : 0), 0,
                 position, id, typeface);
  ApplyTypeface(typeface);
}

void Label::ApplyTypeface(const Typeface& typeface) {
  if (!hwnd_) return;
  const HFONT font = link_ ? typeface.linkFont : typeface.font;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  const SIZE size = MeasureText(hwnd_, font, text());
  SetWindowPos(hwnd_, nullptr, ScaleToDpi(design_.left, typeface.dpi), ScaleToDpi(design_.top, typeface.dpi),
               size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- PushButton, CheckBox --------------------------------------------------

void PushButton::Create(HWND parent, DesignRect rect, const std::wstring& caption, int id,
                        const Typeface& typeface) {
  CreateWindowed(parent, L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, rect, id, typeface);
}

void CheckBox::Create(HWND parent, DesignRect rect, const std::wstring& caption, CaptionSide side, int id,
                      const Typeface& typeface) {
  const DWORD sideStyle = side == CaptionSide::kLeft ? BS_LEFTTEXT : 0;
  CreateWindowed(parent, L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | sideStyle, 0, rect, id,
                 typeface);
}

bool CheckBox::checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::set_checked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// --- GroupBox --------------------------------------------------------------

void GroupBox::RegisterWindowClass() { RegisterClassOnce(kGroupClass, &GroupBox::WndProc); }

void GroupBox::Create(HWND parent, DesignRect rect, const std::wstring& caption, const Typeface& typeface) {
  RegisterWindowClass();
  CreateWindowed(parent, kGroupClass, caption, WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, rect, 0,
                 typeface);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void GroupBox::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  SelectGuard select(dc, font);
  const std::wstring caption = text();
  SIZE textSize{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &textSize);
  RECT frame = client;
  frame.top = textSize.cy / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    const int dpi = GetDpiForWindow(hwnd_);
    RECT textRect{ScaleToDpi(8, dpi), 0, ScaleToDpi(8, dpi) + textSize.cx + 2, textSize.cy};
    FillRect(dc, &textRect, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    textRect.left += 1;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK GroupBox::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<GroupBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      if (self) {
        self->Paint();
        return 0;
      }
      break;
    case WM_COMMAND:
      if (self && self->OnCommand(wParam, lParam)) return 0;
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_SETCURSOR:
      if (message != WM_SETCURSOR || reinterpret_cast<HWND>(wParam) != hwnd)
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
      break;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_SETFONT:
      SetPropW(hwnd, L"TavimorunderFont", reinterpret_cast<HANDLE>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(GetPropW(hwnd, L"TavimorunderFont"));
    case WM_NCDESTROY:
      RemovePropW(hwnd, L"TavimorunderFont");
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- RadioGroup ------------------------------------------------------------

void RadioGroup::Create(HWND parent, DesignRect rect, const std::wstring& caption,
                        const std::vector<std::wstring>& items, int columns, int initialIndex,
                        const Typeface& typeface) {
  GroupBox::Create(parent, rect, caption, typeface);
  columns_ = columns;
  dpi_ = typeface.dpi;
  font_ = typeface.font;
  selection_ = RadioSelection(static_cast<int>(items.size()), initialIndex);
  for (size_t i = 0; i < items.size(); ++i) {
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    HWND button = CreateWindowExW(0, L"BUTTON", items[i].c_str(), style, 0, 0, 0, 0, hwnd_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), GetModuleHandleW(nullptr),
                                  nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    buttons_.push_back(button);
  }
  LayOutButtons();
  ShowSelection();
}

void RadioGroup::set_item_index(int index) {
  if (!selection_.Set(index)) return;
  ShowSelection();
  if (onClick_) onClick_();
}

void RadioGroup::ShowSelection() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool selected = static_cast<int>(i) == selection_.index();
    SendMessageW(buttons_[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void RadioGroup::set_group_enabled(bool enabled) {
  // Only a change of the group's state reaches the buttons: enabling an
  // enabled group leaves buttons that were disabled one by one as they are.
  if (this->enabled() == enabled) return;
  set_enabled(enabled);
  for (HWND button : buttons_) EnableWindow(button, enabled);
}

bool RadioGroup::item_enabled(int item) const { return IsWindowEnabled(item_hwnd(item)); }
void RadioGroup::set_item_enabled(int item, bool enabled) { EnableWindow(item_hwnd(item), enabled); }
bool RadioGroup::item_visible(int item) const {
  return (GetWindowLongW(item_hwnd(item), GWL_STYLE) & WS_VISIBLE) != 0;
}
void RadioGroup::set_item_visible(int item, bool visible) {
  ShowWindow(item_hwnd(item), visible ? SW_SHOWNA : SW_HIDE);
}

void RadioGroup::ApplyTypeface(const Typeface& typeface) {
  Control::ApplyTypeface(typeface);
  dpi_ = typeface.dpi;
  font_ = typeface.font;
  for (HWND button : buttons_) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  LayOutButtons();
}

void RadioGroup::LayOutButtons() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const auto rects = LayOutRadioItems(static_cast<int>(buttons_.size()), columns_, client.right, client.bottom,
                                      FontHeight(hwnd_, font_));
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ItemRect& r = rects[i];
    SetWindowPos(buttons_[i], nullptr, r.left, r.top, r.width, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

bool RadioGroup::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const HWND source = reinterpret_cast<HWND>(lParam);
  if (HIWORD(wParam) != BN_CLICKED || id < 1 || id > static_cast<int>(buttons_.size()) ||
      source != buttons_[static_cast<size_t>(id - 1)])
    return false;
  set_item_index(id - 1);
  return true;
}

// --- PictureBox ------------------------------------------------------------

void PictureBox::RegisterWindowClass() { RegisterClassOnce(kPictureClass, &PictureBox::WndProc); }

void PictureBox::Create(HWND parent, DesignRect rect, bool visible, const Typeface& typeface) {
  RegisterWindowClass();
  CreateWindowed(parent, kPictureClass, L"", visible ? WS_VISIBLE : 0, 0, rect, 0, typeface);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void PictureBox::set_bitmap(UniqueBitmap bitmap) {
  bitmap_ = std::move(bitmap);
  Repaint();
}

void PictureBox::Repaint() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

void PictureBox::Paint(HDC dc) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  if (bitmap_) {
    BITMAP info{};
    GetObjectW(bitmap_.get(), sizeof(info), &info);
    HDC source = CreateCompatibleDC(dc);
    {
      SelectGuard select(source, bitmap_.get());
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE wants the brush origin set, or its pattern is misaligned
      StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    DeleteDC(source);
  } else {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
}

LRESULT CALLBACK PictureBox::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PictureBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        self->Paint(BeginPaint(hwnd, &ps));
        EndPaint(hwnd, &ps);
        return 0;
      }
      // Lets PrintWindow and WM_PRINT capture the box as it shows itself.
      case WM_PRINTCLIENT:
        self->Paint(reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_ERASEBKGND:
        if (self->bitmap_) return 1;
        break;
      // A destroyed box shows nothing again, so its bitmap goes with it.
      case WM_NCDESTROY:
        self->bitmap_.reset();
        break;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- NameList, Placeholder -------------------------------------------------

void NameList::Create(HWND parent, DesignRect rect, const Typeface& typeface) {
  CreateWindowed(parent, L"LISTBOX", L"", WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                 WS_EX_CLIENTEDGE, rect, 0, typeface);
  SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, ScaleToDpi(13, typeface.dpi));
}

void NameList::Assign(const std::vector<std::wstring>& names) {
  if (names == names_) return;
  names_ = names;
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  for (const std::wstring& name : names_) SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
}

std::wstring NameList::at(int index) const {
  return index >= 0 && index < count() ? names_[static_cast<size_t>(index)] : std::wstring();
}

void Placeholder::Create(HWND parent, DesignRect rect, const Typeface& typeface) {
  CreateWindowed(parent, L"STATIC", L"", WS_TABSTOP, 0, rect, 0, typeface);
}

// --- WindowTimer -----------------------------------------------------------

void WindowTimer::Attach(HWND owner, UINT_PTR id, UINT intervalMs, bool enabled) {
  owner_ = owner;
  id_ = id;
  interval_ = intervalMs;
  set_enabled(enabled);
}

void WindowTimer::set_enabled(bool enabled) {
  if (!owner_) return;
  if (enabled && !enabled_) SetTimer(owner_, id_, interval_, nullptr);
  if (!enabled && enabled_) KillTimer(owner_, id_);
  enabled_ = enabled;
}

}  // namespace tavi::ui

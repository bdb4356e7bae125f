#include "ui/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "base/gdi_handles.h"
#include "ui/access_keys.h"
#include "ui/dpi.h"
#include "ui/drawn_caption.h"
#include "ui/list_edits.h"
#include "ui/window_text.h"

namespace tavi::ui {

namespace {

RECT ScaledRect(const DesignRect& r, int dpi) {
  const int left = ScaleToDpi(r.left, dpi);
  const int top = ScaleToDpi(r.top, dpi);
  return {left, top, left + ScaleToDpi(r.width, dpi), top + ScaleToDpi(r.height, dpi)};
}

int FontHeight(HFONT font) { return DrawCaption(font, L"0").lineHeight; }

// What a caption beside a check box or radio glyph needs: the glyph (13 px at
// 96 dpi), half a digit of space, then the letters as drawn.
LayoutSize BesideGlyph(const DrawnCaption& drawn, int dpi) {
  const int glyph = ScaleToDpi(13, dpi);
  return {glyph + drawn.zeroWidth / 2 + drawn.inkWidth, std::max(drawn.lineHeight, glyph)};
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

void Control::set_text(const std::wstring& text) {
  if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

std::wstring Control::text() const {
  return hwnd_ ? WindowText(hwnd_) : std::wstring();
}

void Control::ApplyTypeface(const Typeface& typeface) {
  typeface_ = typeface;
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(typeface.font), TRUE);
}

LayoutBox Control::DesignedBox() const {
  const RECT r = ScaledRect(design_, typeface_.dpi);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::Place(const LayoutBox& box) {
  if (hwnd_) SetWindowPos(hwnd_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

Control::~Control() {
  if (registry_) registry_->Remove(*this);
}

void Control::Destroy() {
  if (registry_) registry_->Remove(*this);
  registry_ = nullptr;
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

void Control::CreateWindowed(const ControlSite& site, const wchar_t* windowClass, const std::wstring& text,
                             DWORD style, DWORD exStyle, DesignRect rect, void* creationParameter) {
  design_ = rect;
  typeface_ = site.typeface;
  const RECT r = ScaledRect(rect, site.typeface.dpi);
  hwnd_ = CreateWindowExW(exStyle, windowClass, text.c_str(), style | WS_CHILD, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, site.parent, nullptr, GetModuleHandleW(nullptr), creationParameter);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(site.typeface.font), FALSE);
  registry_ = site.registry;
  if (registry_ && hwnd_) registry_->Add(*this, hwnd_);
}

void Control::RegisterSource(HWND source) {
  if (registry_) registry_->AddSource(*this, source);
}

// --- Label -----------------------------------------------------------------

void Label::Create(const ControlSite& site, const Options& options) {
  link_ = options.link;
  namesChoice_ = options.namesChoice;
  CreateWindowed(site, L"STATIC", options.caption,
                 (options.visible ? WS_VISIBLE : 0) | SS_LEFT | (namesChoice_ ? 0 : SS_NOPREFIX) |
                     (link_ || options.notify ? SS_NOTIFY : 0),
                 0, options.rect);
  ApplyTypeface(site.typeface);
  Place(DesignedBox());
}

void Label::ApplyTypeface(const Typeface& typeface) {
  typeface_ = typeface;
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
}

// The caption's size by the font's advances, as the design meant it.
LayoutBox Label::DesignedBox() const {
  const DrawnCaption drawn = DrawCaption(font(), text(), CaptionKey(namesChoice_));
  return {ScaleToDpi(design_.left, typeface_.dpi), ScaleToDpi(design_.top, typeface_.dpi), drawn.advanceWidth,
          drawn.lineHeight};
}

// Letters that reach past their advances need the room they are drawn in.
LayoutSize Label::NeededSize() const {
  const DrawnCaption drawn = DrawCaption(font(), text(), CaptionKey(namesChoice_));
  return {drawn.inkWidth, drawn.lineHeight};
}

// Only a link label notifies (SS_NOTIFY).
void Label::OnCommand(HWND, WORD code) {
  if (code == STN_CLICKED) Clicked();
}

// --- PushButton, CheckBox --------------------------------------------------

void PushButton::Create(const ControlSite& site, const Options& options) {
  captions_ = options.laterCaptions;
  captions_.push_back(options.caption);
  CreateWindowed(site, L"BUTTON", options.caption, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 0,
                 options.rect);
}

// Centred inside the border and the focus frame, 3 px (at 96 dpi) on each side.
LayoutSize PushButton::NeededSize() const {
  const int frame = 2 * ScaleToDpi(3, typeface_.dpi);
  LayoutSize needed;
  for (const std::wstring& caption : captions_) {
    const DrawnCaption drawn = DrawCaption(typeface_.font, caption, CaptionKey::kMarked);
    needed.width = std::max(needed.width, drawn.inkWidth + frame);
    needed.height = std::max(needed.height, drawn.lineHeight + frame);
  }
  return needed;
}

void PushButton::OnCommand(HWND, WORD code) {
  if (code == BN_CLICKED) Clicked();
}

void CheckBox::Create(const ControlSite& site, const Options& options) {
  const DWORD sideStyle = options.side == CaptionSide::kLeft ? BS_LEFTTEXT : 0;
  CreateWindowed(site, L"BUTTON", options.caption, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | sideStyle,
                 0, options.rect);
  if (options.checked) set_checked(true);
}

bool CheckBox::checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// BM_SETCHECK sends no BN_CLICKED, so the callback does not run.
void CheckBox::set_checked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

LayoutSize CheckBox::NeededSize() const {
  return BesideGlyph(DrawCaption(typeface_.font, text(), CaptionKey::kMarked), typeface_.dpi);
}

// BN_CLICKED comes only from the user's toggle (mouse or keyboard).
void CheckBox::OnCommand(HWND, WORD code) {
  if (code == BN_CLICKED) Clicked();
}

// --- GroupBox --------------------------------------------------------------

void GroupBox::Create(const ControlSite& site, const Options& options) {
  RegisterWindowClass();
  // A group of its own: the arrow keys of the group before it stop here.
  CreateWindowed(site, kWindowClass.name, options.caption, WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP,
                 WS_EX_CONTROLPARENT, options.rect, CreationParameter());
  if (!options.enabled) set_enabled(false);
}

// The caption is drawn 8 px (at 96 dpi) and one more in, and ends before the frame's right edge.
LayoutSize GroupBox::NeededSize() const {
  const DrawnCaption drawn = DrawCaption(typeface_.font, text(), CaptionKey::kMarked);
  return {ScaleToDpi(8, typeface_.dpi) + 1 + drawn.inkWidth + 2, drawn.lineHeight};
}

void GroupBox::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  SelectGuard select(dc, captionFont_);
  const std::wstring caption = text();
  const std::wstring shown = ShownCaption(caption);
  SIZE textSize{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &textSize);
  RECT frame = client;
  frame.top = textSize.cy / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    // The dpi the window was laid out for, which its caption was measured at.
    const int dpi = typeface_.dpi;
    // Letters can reach past their advances; the frame stops short of them too.
    const int width = std::max<int>(textSize.cx, DrawCaption(captionFont_, caption, CaptionKey::kMarked).inkWidth);
    RECT textRect{ScaleToDpi(8, dpi), 0, ScaleToDpi(8, dpi) + width + 2, textSize.cy};
    FillRect(dc, &textRect, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    textRect.left += 1;
    // The access key is underlined as the other controls underline theirs:
    // while the system's keyboard cues show, or once Alt has been pressed.
    const bool hideKey = SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_LEFT | DT_SINGLELINE | (hideKey ? DT_HIDEPREFIX : 0));
  }
  EndPaint(hwnd, &ps);
}

LRESULT GroupBox::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    // The hosted controls' notifications and colours are the window's business.
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) != hwnd) return SendMessageW(GetParent(hwnd), message, wParam, lParam);
      break;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    // Its access key takes the focus on to the group's first control, as a
    // label's does; the window does that for a control that reports as one.
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_UPDATEUISTATE:
      if (HIWORD(wParam) & UISF_HIDEACCEL) InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_SETFONT:
      captionFont_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(captionFont_);
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- RadioGroup ------------------------------------------------------------

void RadioGroup::Create(const ControlSite& site, const Options& options) {
  GroupBox::Create(site, {.rect = options.rect, .caption = options.caption});
  columns_ = options.columns;
  selection_ = RadioSelection(static_cast<int>(options.items.size()), options.itemIndex);
  for (size_t i = 0; i < options.items.size(); ++i) {
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | BS_NOTIFY | (i == 0 ? WS_GROUP : 0);
    HWND button = CreateWindowExW(0, L"BUTTON", options.items[i].c_str(), style, 0, 0, 0, 0, hwnd_, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(typeface_.font), FALSE);
    buttons_.push_back(button);
    RegisterSource(button);
  }
  LayOutButtons();
  ShowSelection();
}

void RadioGroup::set_item_index(int index) {
  if (!selection_.Set(index)) return;
  ShowSelection();
  Clicked();
}

// The chosen item is the group's tab stop, so that Tab and the group's
// access key come to it; with none chosen, the first item is.
void RadioGroup::ShowSelection() {
  const size_t stop = selection_.index() >= 0 ? static_cast<size_t>(selection_.index()) : 0;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool selected = static_cast<int>(i) == selection_.index();
    SendMessageW(buttons_[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    const LONG_PTR style = GetWindowLongPtrW(buttons_[i], GWL_STYLE);
    const LONG_PTR wanted = i == stop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(buttons_[i], GWL_STYLE, wanted);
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
  for (HWND button : buttons_) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(typeface_.font), TRUE);
}

// Room for the caption and for every item in its column and row, as
// LayOutRadioItems shares the group out among them.
LayoutSize RadioGroup::NeededSize() const {
  LayoutSize item;
  for (HWND button : buttons_) {
    const LayoutSize needed =
        BesideGlyph(DrawCaption(typeface_.font, WindowText(button), CaptionKey::kMarked), typeface_.dpi);
    item.width = std::max(item.width, needed.width);
    item.height = std::max(item.height, needed.height);
  }
  const int columns = std::max(columns_, 1);
  const int rows = (static_cast<int>(buttons_.size()) + columns - 1) / columns;
  const LayoutSize caption = GroupBox::NeededSize();
  return {std::max(caption.width, columns * item.width + 10), rows * item.height + FontHeight(typeface_.font) + 5};
}

void RadioGroup::Place(const LayoutBox& box) {
  Control::Place(box);
  LayOutButtons();
}

void RadioGroup::LayOutButtons() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const auto rects = LayOutRadioItems(static_cast<int>(buttons_.size()), columns_, client.right, client.bottom,
                                      FontHeight(typeface_.font));
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ItemRect& r = rects[i];
    SetWindowPos(buttons_[i], nullptr, r.left, r.top, r.width, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

// An item is chosen when it is clicked, and, as in a dialog, when the
// keyboard moves the focus to it (the arrow keys); an item the mouse presses
// holds the capture and is chosen only when the mouse lets go over it.
void RadioGroup::OnCommand(HWND source, WORD code) {
  const auto button = std::find(buttons_.begin(), buttons_.end(), source);
  if (button == buttons_.end()) return;
  if (code == BN_CLICKED || (code == BN_SETFOCUS && GetCapture() != source))
    set_item_index(static_cast<int>(button - buttons_.begin()));
}

// --- ComboBox --------------------------------------------------------------

void ComboBox::Create(const ControlSite& site, const Options& options) {
  items_ = options.items;
  CreateWindowed(site, L"COMBOBOX", L"",
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, options.rect);
  for (const std::wstring& item : items_) SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  set_item_index(options.itemIndex);
}

int ComboBox::item_index() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

void ComboBox::set_item_index(int index) { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

// The widest item inside the border, its margins and the drop-down button;
// a line of the font inside the border and its margins.
LayoutSize ComboBox::NeededSize() const {
  const int dpi = typeface_.dpi;
  int widest = 0;
  for (const std::wstring& item : items_) widest = std::max(widest, DrawCaption(typeface_.font, item).inkWidth);
  const int frame = 2 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi)) + 2 * ScaleToDpi(3, dpi);
  return {widest + frame + GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi)),
          FontHeight(typeface_.font) + ScaleToDpi(6, dpi)};
}

// A combo box's window height is what it drops: room for every item below
// the closed field. The closed field's own height follows the font unless
// set, and is set to fill the box.
void ComboBox::Place(const LayoutBox& box) {
  const int itemHeight = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
  const int dropped = static_cast<int>(items_.size()) * itemHeight + 2 * ScaleToDpi(2, typeface_.dpi);
  Control::Place({box.left, box.top, box.width, box.height + dropped});
  // What the field's height counts (with or without its margins) differs
  // between systems: the request is corrected by what the closed box came out as.
  int request = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT closed{};
    GetWindowRect(hwnd_, &closed);
    const int missing = box.height - (closed.bottom - closed.top);
    if (missing == 0 || request + missing <= 0) break;
    request += missing;
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), request);
  }
}

// --- PictureBox ------------------------------------------------------------

void PictureBox::Create(const ControlSite& site, const Options& options) {
  RegisterWindowClass();
  CreateWindowed(site, kWindowClass.name, L"", options.visible ? WS_VISIBLE : 0, 0, options.rect,
                 CreationParameter());
}

void PictureBox::set_bitmap(UniqueBitmap bitmap) {
  source_.reset();
  bitmap_ = std::move(bitmap);
  Repaint();
}

// Drawn at once rather than by invalidating the box, through the window's own
// DC, taken once, from a memory DC that keeps the bitmap selected: the intro
// repaints the box every 30 ms for as long as the window is open, and under
// Wine each invalidation and WM_PAINT, each GetDC and each new memory DC costs
// calls to its server, most of what the idle window spends. An own DC follows
// the window when it moves; Wine brings its visible region up to date itself.
void PictureBox::Repaint() {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
  if (!ownDc_) ownDc_ = GetDC(hwnd_);
  if (ownDc_) Paint(hwnd_, ownDc_);
}

void PictureBox::Paint(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (bitmap_) {
    BITMAP info{};
    GetObjectW(bitmap_.get(), sizeof(info), &info);
    if (!source_) source_ = std::make_unique<BitmapDc>(dc, bitmap_.get());
    if (info.bmWidth == client.right && info.bmHeight == client.bottom) {
      BitBlt(dc, 0, 0, client.right, client.bottom, source_->get(), 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE wants the brush origin set, or its pattern is misaligned
      StretchBlt(dc, 0, 0, client.right, client.bottom, source_->get(), 0, 0, info.bmWidth, info.bmHeight,
                 SRCCOPY);
    }
  } else {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
}

LRESULT PictureBox::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      Paint(hwnd, BeginPaint(hwnd, &ps));
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Lets PrintWindow and WM_PRINT capture the box as it shows itself.
    case WM_PRINTCLIENT:
      Paint(hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      if (bitmap_) return 1;
      break;
    // A destroyed box shows nothing again, so its bitmap goes with it.
    case WM_NCDESTROY:
      ownDc_ = nullptr;
      source_.reset();
      bitmap_.reset();
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- NameList, Placeholder -------------------------------------------------

void NameList::Create(const ControlSite& site, const Options& options) {
  CreateWindowed(site, L"LISTBOX", L"", WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                 WS_EX_CLIENTEDGE, options.rect);
  SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, ScaleToDpi(13, site.typeface.dpi));
}

// Thousands of rows change only where the names did.
void NameList::Assign(const std::vector<std::wstring>& names) {
  if (names == names_) return;
  const std::vector<ListEdit> edits = ListEditsBetween(names_, names);
  names_ = names;
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  for (const ListEdit& edit : edits) {
    if (edit.kind == ListEdit::Kind::kErase) {
      SendMessageW(hwnd_, LB_DELETESTRING, edit.index, 0);
    } else {
      SendMessageW(hwnd_, LB_INSERTSTRING, edit.index, reinterpret_cast<LPARAM>(edit.name.c_str()));
    }
  }
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
}

std::wstring NameList::at(int index) const {
  return index >= 0 && index < count() ? names_[static_cast<size_t>(index)] : std::wstring();
}

void Placeholder::Create(const ControlSite& site, const Options& options) {
  CreateWindowed(site, L"STATIC", L"", WS_TABSTOP, 0, options.rect);
}

// --- Tooltip ---------------------------------------------------------------

namespace {

TOOLINFOW ToolInfo(HWND owner, HWND control, wchar_t* text) {
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = text;
  return info;
}

// Wide enough for a reason in FFmpeg's words on one line.
constexpr int kTooltipWidth = 520;

}  // namespace

Tooltip::~Tooltip() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void Tooltip::Create(HWND owner) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  owner_ = owner;
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  // A maximum width lets the text break at its line ends.
  if (hwnd_) SendMessageW(hwnd_, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(kTooltipWidth, static_cast<int>(GetDpiForWindow(owner))));
}

void Tooltip::SetText(HWND control, const std::wstring& text) {
  if (!hwnd_ || !control) return;
  std::wstring copy = text;
  TOOLINFOW info = ToolInfo(owner_, control, copy.data());
  if (std::find(tools_.begin(), tools_.end(), control) == tools_.end()) {
    if (SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) tools_.push_back(control);
  } else {
    SendMessageW(hwnd_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

std::wstring Tooltip::text(HWND control) const {
  if (!hwnd_ || std::find(tools_.begin(), tools_.end(), control) == tools_.end()) return {};
  std::wstring buffer(1024, L'\0');
  TOOLINFOW info = ToolInfo(owner_, control, buffer.data());
  SendMessageW(hwnd_, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&info));
  buffer.resize(wcslen(buffer.c_str()));
  return buffer;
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

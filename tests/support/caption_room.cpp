/*
 * Draws captions into an off-screen bitmap to see how far their ink reaches, and compares that
 * with the space the control leaves for them. ClippedCaptions walks the controls of a window and
 * passes those with a known kind of caption to RoomFor, which measures with DrawCaption and adds
 * what that kind of control needs around its text. PlacementProblems is independent of this: it
 * compares window rectangles, recursing through visible children. Both return text that stays
 * empty when nothing was found.
 */
#include "caption_room.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "uia.h"

namespace tavi::test {

namespace {

// MulDiv rounds to the nearest pixel: at 120 dpi, 3 becomes 4 (3.75) and 13 becomes 16 (16.25).
int Scaled(int designValue, int dpi) { return MulDiv(designValue, dpi, 96); }

// A white canvas the caption is drawn on in black.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, and 32-bit pixels need no padding
    // between rows; inked() relies on both when it indexes y * width_ + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    // A bitmap has to be out of the device context before it can be deleted. Deleting it also
    // frees the memory behind bits_.
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  // At least a quarter covered.
  bool inked(int x, int y) const {
    // White is 255 and full ink 0, so a value of 191 or less means a quarter or more is covered.
    // Only the lowest byte, blue, is read.
    return (static_cast<const std::uint32_t*>(bits_)[y * width_ + x] & 0xFF) < 192;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
};

// A combo box counts even with no text of its own, because RoomFor measures its items.
bool HasKnownCaption(HWND control) {
  const std::wstring cls = ClassOf(control);
  return (!TextOf(control).empty() && (cls == L"Button" || cls == L"TavimorunderGroup" || cls == L"Static")) ||
         cls == L"ComboBox";
}

}  // namespace

DrawnCaption DrawCaption(HFONT font, const std::wstring& text, bool accessKey) {
  constexpr int kMargin = 16;  // room for letters that start left of the drawing point
  // Allows 40 px for each character, so ten characters get 432 px with both margins. Ink beyond
  // the canvas would go unmeasured.
  const int width = 2 * kMargin + 40 * static_cast<int>(text.size());
  const int height = 96;
  Canvas canvas(width, height);
  HGDIOBJ oldFont = SelectObject(canvas.dc(), font);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT at{kMargin, 0, width, height};
  DrawTextW(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &at,
            DT_LEFT | DT_SINGLELINE | (accessKey ? 0 : DT_NOPREFIX));
  // GDI may still hold the drawing in its batch; the pixels are read straight from memory below,
  // so it has to be finished first.
  GdiFlush();
  DrawnCaption drawn;
  GetCharWidth32W(canvas.dc(), L'0', L'0', &drawn.zeroWidth);
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas.dc(), &metrics);
  drawn.height = metrics.tmHeight;
  // Each row is scanned from the right and only down to the widest reach so far. Ink at x = 45
  // gives a width of 30, and later rows then stop at x = 46. Blank text leaves the width at 0, and
  // trailing spaces add nothing.
  for (int y = 0; y < height; ++y)
    for (int x = width - 1; x >= kMargin + drawn.width; --x)
      if (canvas.inked(x, y)) {
        drawn.width = x - kMargin + 1;
        break;
      }
  // Takes the caller's font out before the canvas goes; the font stays the caller's to delete.
  SelectObject(canvas.dc(), oldFont);
  return drawn;
}

CaptionRoom RoomFor(HWND control, HFONT font, int dpi) {
  const DrawnCaption drawn = DrawCaption(font, TextOf(control), DrawsAccessKey(control));
  RECT client{};
  GetClientRect(control, &client);
  CaptionRoom room{.width = client.right, .neededHeight = drawn.height, .height = client.bottom};
  const std::wstring cls = ClassOf(control);
  if (cls == L"ComboBox") {
    // Each item, when chosen, is drawn in the field beside the drop-down button.
    room.kind = "choice list";
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    DWORD owner = 0;
    GetWindowThreadProcessId(control, &owner);
    if (owner == GetCurrentProcessId() && GetComboBoxInfo(control, &info)) {
      room.width = info.rcItem.right - info.rcItem.left;
      room.height = info.rcItem.bottom - info.rcItem.top;
    } else {
      // Another process's box under Wine, which answers no such question
      // across processes: the client area inside its 2 px border and 1 px
      // padding, less the drop-down button, as wide as a scroll bar's arrow.
      room.width = client.right - 2 * 2 - 2 * 1 - GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
      room.height = client.bottom - 2 * 2 - 2 * 1;
    }
    const int items = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < items; ++i) {
      // The extra character is for the terminating null that CB_GETLBTEXT writes; resizing to the
      // returned length drops it again.
      std::wstring item(static_cast<size_t>(SendMessageW(control, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
      item.resize(static_cast<size_t>(SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
      // The widest item decides, since any of them may be chosen.
      room.neededWidth = std::max(room.neededWidth, DrawCaption(font, item).width);
    }
  } else if (cls == L"Static") {
    // Drawn from the left edge.
    room.kind = "label";
    room.neededWidth = drawn.width;
  } else if (cls == L"TavimorunderGroup") {
    // Drawn one pixel after 8 px in; it must end before the frame's right edge.
    room.kind = "group caption";
    // At 120 dpi a caption 50 px wide needs 10 + 1 + 50 = 61 px.
    room.neededWidth = Scaled(8, dpi) + 1 + drawn.width;
    room.width = client.right - 2;
  } else {
    // The button types are numbers within the mask, not separate flags, so they are compared
    // whole.
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      // Centred inside the border and the focus frame, 3 px on each side.
      room.kind = "button";
      room.neededWidth = drawn.width + 2 * Scaled(3, dpi);
      room.neededHeight = drawn.height + 2 * Scaled(3, dpi);
    } else {
      // Beside the box or circle (13 px at 96 dpi), half a digit away from it.
      const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
      room.kind = radio ? "radio item" : "check box";
      // At 96 dpi, with a digit 6 px wide and a caption of 70 px, this is 13 + 3 + 70 = 86 px.
      room.neededWidth = Scaled(13, dpi) + drawn.zeroWidth / 2 + drawn.width;
      room.neededHeight = std::max(drawn.height, Scaled(13, dpi));
    }
  }
  return room;
}

std::string ClippedCaptions(HWND window, int dpi, const FontOf& fontOf, int* measured) {
  std::ostringstream clipped;
  int count = 0;
  for (HWND control : ChildrenOf(window)) {
    if (!HasKnownCaption(control)) continue;
    const CaptionRoom room = RoomFor(control, fontOf(control), dpi);
    ++count;
    if (!room.fits())
      clipped << "\n  " << room.kind << " \"" << Narrow(CaptionOf(control)) << "\" needs " << room.neededWidth << " x "
              << room.neededHeight << " px and has " << room.width << " x " << room.height;
  }
  // The count lets a caller tell "everything fits" from "nothing was measured".
  if (measured) *measured = count;
  return clipped.str();
}

namespace {

RECT OnScreen(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  return r;
}

void CollectPlacementProblems(HWND parent, std::ostringstream& problems) {
  RECT client{};
  GetClientRect(parent, &client);
  // Both corners are moved to screen coordinates, the ones GetWindowRect uses for the children.
  MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::vector<HWND> children;
  // Tests each child's own style bit, so children are still checked while a window above them is
  // hidden.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) children.push_back(child);
  for (size_t i = 0; i < children.size(); ++i) {
    const RECT r = OnScreen(children[i]);
    const std::string name = Narrow(TextOf(children[i])) + " (" + Narrow(ClassOf(children[i])) + ")";
    if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
      problems << "\n  " << name << " reaches outside " << Narrow(TextOf(parent));
    // Starting after i reports each pair once and never compares a control with itself.
    for (size_t j = i + 1; j < children.size(); ++j) {
      const RECT o = OnScreen(children[j]);
      RECT common{};
      // Controls that merely touch do not intersect: one ending at 100 and one starting at 100
      // pass.
      if (IntersectRect(&common, &r, &o))
        problems << "\n  " << name << " overlaps " << Narrow(TextOf(children[j])) << " ("
                 << Narrow(ClassOf(children[j])) << ")";
    }
    CollectPlacementProblems(children[i], problems);
  }
}

}  // namespace

std::string PlacementProblems(HWND parent) {
  std::ostringstream problems;
  CollectPlacementProblems(parent, problems);
  return problems.str();
}

}  // namespace tavi::test

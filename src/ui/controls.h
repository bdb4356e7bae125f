#pragma once
// Thin wrappers over the window's child controls. Each control remembers the
// rectangle it was designed with at 96 dpi and follows the window's dpi.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/gdi_handles.h"
#include "ui/radio_group_model.h"

namespace tavi::ui {

struct DesignRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Fonts and dpi the controls are laid out with.
struct Typeface {
  int dpi = 96;
  HFONT font = nullptr;
  HFONT linkFont = nullptr;
};

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  HWND hwnd() const { return hwnd_; }
  bool exists() const { return hwnd_ != nullptr; }

  bool enabled() const;
  void set_enabled(bool enabled);
  bool visible() const;
  void set_visible(bool visible);
  std::wstring text() const;
  void set_text(const std::wstring& text);

  // Moves and sizes the control for `typeface.dpi` and gives it the font.
  virtual void ApplyTypeface(const Typeface& typeface);
  // Destroys the window; the control no longer exists afterwards.
  void Destroy();

 protected:
  void CreateWindowed(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                      DWORD exStyle, DesignRect rect, int id, const Typeface& typeface);
  DesignRect design_{};
  HWND hwnd_ = nullptr;
};

// A label sizes itself to its caption.
class Label : public Control {
 public:
  void Create(HWND parent, DesignRect position, const std::wstring& caption, const Typeface& typeface,
              int id = 0, bool link = false);
  void ApplyTypeface(const Typeface& typeface) override;

 private:
  bool link_ = false;
};

class PushButton : public Control {
 public:
  void Create(HWND parent, DesignRect rect, const std::wstring& caption, int id, const Typeface& typeface);
};

class CheckBox : public Control {
 public:
  enum class CaptionSide { kLeft, kRight };
  void Create(HWND parent, DesignRect rect, const std::wstring& caption, CaptionSide side, int id,
              const Typeface& typeface);
  bool checked() const;
  // Sets the state from the program; no change is reported.
  void set_checked(bool checked);
};

// A group box that hosts controls of its own; it hands their notifications on
// to its parent, so the window sees them as its own.
class GroupBox : public Control {
 public:
  void Create(HWND parent, DesignRect rect, const std::wstring& caption, const Typeface& typeface);
  static void RegisterWindowClass();

 protected:
  virtual bool OnCommand(WPARAM, LPARAM) { return false; }
  virtual void OnLayoutChanged() {}

 private:
  static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
  void Paint();
};

// A framed group of radio buttons with one selected index.
class RadioGroup : public GroupBox {
 public:
  using ClickHandler = std::function<void()>;

  void Create(HWND parent, DesignRect rect, const std::wstring& caption, const std::vector<std::wstring>& items,
              int columns, int initialIndex, const Typeface& typeface);
  void set_on_click(ClickHandler handler) { onClick_ = std::move(handler); }

  int item_index() const { return selection_.index(); }
  // Clamps into -1 .. count-1; runs the click handler only when the index changes.
  void set_item_index(int index);
  int item_count() const { return selection_.count(); }

  // A change of the group's state sets every one of its buttons to it.
  void set_group_enabled(bool enabled);
  bool item_enabled(int item) const;
  void set_item_enabled(int item, bool enabled);
  bool item_visible(int item) const;
  void set_item_visible(int item, bool visible);
  HWND item_hwnd(int item) const { return buttons_.at(static_cast<size_t>(item)); }

  void ApplyTypeface(const Typeface& typeface) override;

 protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LayOutButtons();
  void ShowSelection();

  std::vector<HWND> buttons_;
  RadioSelection selection_{0};
  int columns_ = 1;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  ClickHandler onClick_;
};

// A picture box that shows a bitmap stretched to its own size. The box owns
// its bitmap: it lives until it is replaced or the box's window is destroyed.
class PictureBox : public Control {
 public:
  void Create(HWND parent, DesignRect rect, bool visible, const Typeface& typeface);
  static void RegisterWindowClass();
  // Shows `bitmap` (null for an empty box) and repaints.
  void set_bitmap(UniqueBitmap bitmap);
  // The bitmap shown, still owned by the box; null when it shows none.
  HBITMAP bitmap() const { return bitmap_.get(); }
  void Repaint();

 private:
  static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
  void Paint(HDC dc) const;
  UniqueBitmap bitmap_;
};

// A hidden list box used as an ordered list of names.
// The names are kept here; the hidden list box shows them and is refilled
// only when they change.
class NameList : public Control {
 public:
  void Create(HWND parent, DesignRect rect, const Typeface& typeface);
  void Assign(const std::vector<std::wstring>& names);
  int count() const { return static_cast<int>(names_.size()); }
  // The name at `index`, or an empty text outside the list.
  std::wstring at(int index) const;

 private:
  std::vector<std::wstring> names_;
};

// A placeholder window that gives an invisible component its place on the window.
class Placeholder : public Control {
 public:
  void Create(HWND parent, DesignRect rect, const Typeface& typeface);
};

// A window timer. Its ticks arrive as WM_TIMER with its id.
class WindowTimer {
 public:
  WindowTimer() = default;
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;
  ~WindowTimer() { set_enabled(false); }

  void Attach(HWND owner, UINT_PTR id, UINT intervalMs, bool enabled);
  UINT_PTR id() const { return id_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);

 private:
  HWND owner_ = nullptr;
  UINT_PTR id_ = 0;
  UINT interval_ = 1000;
  bool enabled_ = false;
};

}  // namespace tavi::ui

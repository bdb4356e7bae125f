#pragma once
// Thin wrappers over the window's child controls. Each control remembers the
// rectangle it was designed with at 96 dpi and follows the window's dpi; the
// window places them all, making room where a caption needs more than the
// design's size at that dpi.
//
// A control's notifications (WM_COMMAND) go to the window that holds it; the
// window hands each one back to the control it came from (OnCommand), inside
// its handler boundary. Group boxes pass their children's notifications on to
// their own parent, so a check box in a group reaches its callback too.
#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "base/gdi_handles.h"
#include "ui/control_registry.h"
#include "ui/layout_fit.h"
#include "ui/radio_group_model.h"
#include "ui/window_base.h"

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

// Where a control is made: its parent window, the fonts and dpi of the
// moment, and the registry the window finds it in.
struct ControlSite {
  HWND parent = nullptr;
  Typeface typeface;
  ControlRegistry* registry = nullptr;

  // The same site inside a group box or other hosting control.
  ControlSite Inside(HWND host) const { return {host, typeface, registry}; }
};

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND hwnd() const { return hwnd_; }
  bool exists() const { return hwnd_ != nullptr; }

  bool enabled() const;
  void set_enabled(bool enabled);
  bool visible() const;
  void set_visible(bool visible);
  std::wstring text() const;
  void set_text(const std::wstring& text);

  // Gives the control the fonts of `typeface`; the window places it afterwards.
  virtual void ApplyTypeface(const Typeface& typeface);
  // Where the design puts the control at the typeface's dpi, in its parent's client area.
  virtual LayoutBox DesignedBox() const;
  // The least size that shows the control's caption whole as it draws it in
  // its font; nothing for a control without a caption.
  virtual LayoutSize NeededSize() const { return {}; }
  // Moves and sizes the control.
  virtual void Place(const LayoutBox& box);
  // Destroys the window; the control no longer exists afterwards.
  void Destroy();

  // A notification from `source`, handed back by the window that received it.
  virtual void OnCommand(HWND /*source*/, WORD /*code*/) {}

 protected:
  // Makes the control's window and registers it with the site's registry.
  void CreateWindowed(const ControlSite& site, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                      DWORD exStyle, DesignRect rect, void* creationParameter = nullptr);
  // A further window of this control whose notifications are its own.
  void RegisterSource(HWND source);
  DesignRect design_{};
  Typeface typeface_;
  HWND hwnd_ = nullptr;

 private:
  ControlRegistry* registry_ = nullptr;
};

// A control the user clicks. The callback runs for a click of the user's, and
// for a radio group also when the program changes its selection.
class Clickable {
 public:
  using ClickHandler = std::function<void()>;
  void set_on_click(ClickHandler handler) { onClick_ = std::move(handler); }

 protected:
  void Clicked() const {
    if (onClick_) onClick_();
  }

 private:
  ClickHandler onClick_;
};

// A label sizes itself to its caption; the rectangle's size is the design's
// and is not used. A link label is underlined and reports clicks.
class Label : public Control, public Clickable {
 public:
  struct Options {
    DesignRect rect;
    std::wstring caption;
    bool link = false;
    bool visible = true;
    // Takes the mouse (for a tooltip) rather than letting it through.
    bool notify = false;
    // Names the choice after it: its caption marks the access key that
    // takes the focus there. Any other label shows its '&' as it is.
    bool namesChoice = false;
  };
  void Create(const ControlSite& site, const Options& options);
  void ApplyTypeface(const Typeface& typeface) override;
  LayoutBox DesignedBox() const override;
  LayoutSize NeededSize() const override;
  void OnCommand(HWND source, WORD code) override;

 private:
  HFONT font() const { return link_ ? typeface_.linkFont : typeface_.font; }
  bool link_ = false;
  bool namesChoice_ = false;
};

// Sized for the widest of its captions, so that a caption the program sets
// later shows whole too.
class PushButton : public Control, public Clickable {
 public:
  struct Options {
    DesignRect rect;
    std::wstring caption;
    std::vector<std::wstring> laterCaptions;
  };
  void Create(const ControlSite& site, const Options& options);
  // Every caption it is sized for, the first one last.
  const std::vector<std::wstring>& captions() const { return captions_; }
  LayoutSize NeededSize() const override;
  void OnCommand(HWND source, WORD code) override;

 private:
  std::vector<std::wstring> captions_;
};

// Its callback runs only when the user toggles it: setting the state from the
// program reports no change.
class CheckBox : public Control, public Clickable {
 public:
  enum class CaptionSide { kLeft, kRight };
  struct Options {
    DesignRect rect;
    std::wstring caption;
    CaptionSide side = CaptionSide::kLeft;
    bool checked = false;
  };
  void Create(const ControlSite& site, const Options& options);
  bool checked() const;
  void set_checked(bool checked);
  LayoutSize NeededSize() const override;
  void OnCommand(HWND source, WORD code) override;
};

// A framed box that hosts controls of its own.
class GroupBox : public Control, public WindowBase<GroupBox> {
 public:
  static constexpr WindowClass kWindowClass{L"TavimorunderGroup", CS_HREDRAW | CS_VREDRAW};
  struct Options {
    DesignRect rect;
    std::wstring caption;
    bool enabled = true;
  };
  void Create(const ControlSite& site, const Options& options);
  LayoutSize NeededSize() const override;

 private:
  friend class WindowBase<GroupBox>;
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd);
  HFONT captionFont_ = nullptr;
};

// A framed group of radio buttons with one selected index. Its callback runs
// whenever the index changes, through the user or the program.
class RadioGroup : public GroupBox, public Clickable {
 public:
  struct Options {
    DesignRect rect;
    std::wstring caption;
    std::vector<std::wstring> items;
    int columns = 1;
    int itemIndex = 0;
  };
  void Create(const ControlSite& site, const Options& options);

  int item_index() const { return selection_.index(); }
  // Clamps into -1 .. count-1; runs the callback only when the index changes.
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
  LayoutSize NeededSize() const override;
  void Place(const LayoutBox& box) override;
  void OnCommand(HWND source, WORD code) override;

 private:
  void LayOutButtons();
  void ShowSelection();

  std::vector<HWND> buttons_;
  RadioSelection selection_{0};
  int columns_ = 1;
};

// A drop-down list of fixed items with one of them chosen, wide enough for
// the widest. Its closed height follows its font; the list it drops opens
// below it.
class ComboBox : public Control {
 public:
  struct Options {
    DesignRect rect;
    std::vector<std::wstring> items;
    int itemIndex = 0;
  };
  void Create(const ControlSite& site, const Options& options);
  int item_index() const;
  void set_item_index(int index);
  const std::vector<std::wstring>& items() const { return items_; }
  LayoutSize NeededSize() const override;
  void Place(const LayoutBox& box) override;

 private:
  std::vector<std::wstring> items_;
};

// A picture box that shows a bitmap stretched to its own size. The box owns
// its bitmap: it lives until it is replaced or the box's window is destroyed.
class PictureBox : public Control, public WindowBase<PictureBox> {
 public:
  // A DC of its own (CS_OWNDC), kept for the box's lifetime: see Repaint().
  static constexpr WindowClass kWindowClass{L"TavimorunderPicture", CS_HREDRAW | CS_VREDRAW | CS_OWNDC};
  struct Options {
    DesignRect rect;
    bool visible = true;
  };
  void Create(const ControlSite& site, const Options& options);
  // Shows `bitmap` (null for an empty box) and repaints.
  void set_bitmap(UniqueBitmap bitmap);
  // The bitmap shown, still owned by the box; null when it shows none.
  HBITMAP bitmap() const { return bitmap_.get(); }
  void Repaint();

 private:
  friend class WindowBase<PictureBox>;
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd, HDC dc);
  UniqueBitmap bitmap_;
  // The bitmap selected into a memory DC, made at the first paint after the
  // bitmap changes; goes before the bitmap does.
  std::unique_ptr<BitmapDc> source_;
  HDC ownDc_ = nullptr;  // the window's own DC, released with the window
};

// A hidden list box used as an ordered list of names.
// The names are kept here; the hidden list box shows them, changed row by
// row where they change (its rows that stay keep their selection and data).
class NameList : public Control {
 public:
  struct Options {
    DesignRect rect;
  };
  void Create(const ControlSite& site, const Options& options);
  void Assign(const std::vector<std::wstring>& names);
  int count() const { return static_cast<int>(names_.size()); }
  const std::vector<std::wstring>& names() const { return names_; }
  // The name at `index`, or an empty text outside the list.
  std::wstring at(int index) const;

 private:
  std::vector<std::wstring> names_;
};

// A placeholder window that gives an invisible component its place on the window.
class Placeholder : public Control {
 public:
  struct Options {
    DesignRect rect;
  };
  void Create(const ControlSite& site, const Options& options);
};

// Tooltips for a window's controls: a text shown while the mouse rests on one.
class Tooltip {
 public:
  Tooltip() = default;
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  ~Tooltip();

  void Create(HWND owner);
  // The text for `control`, lines split at "\n"; it replaces an earlier one.
  void SetText(HWND control, const std::wstring& text);
  std::wstring text(HWND control) const;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  std::vector<HWND> tools_;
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

#pragma once
// The window's controls, as they were made: the window finds the control a
// notification comes from by the sending window's handle, and lays every
// control out again when the dpi changes.
#include <windows.h>

#include <unordered_map>
#include <vector>

namespace tavi::ui {

class Control;

class ControlRegistry {
 public:
  ControlRegistry() = default;
  ControlRegistry(const ControlRegistry&) = delete;
  ControlRegistry& operator=(const ControlRegistry&) = delete;

  // A control, once its window exists; in the order the controls are made.
  void Add(Control& control, HWND window);
  // A further window whose notifications are `control`'s, as a radio group's buttons.
  void AddSource(Control& control, HWND source);
  // A control whose window is gone, with every window it was found by.
  void Remove(const Control& control);

  // The control that `source` belongs to; null for a window of no control.
  Control* Find(HWND source) const;
  template <typename F>
  void ForEach(F f) const {
    for (Control* control : controls_) f(*control);
  }

 private:
  std::vector<Control*> controls_;
  std::unordered_map<HWND, Control*> sources_;
};

}  // namespace tavi::ui

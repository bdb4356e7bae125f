/*
 * Keeps unowned pointers to controls twice, in creation order and by window handle.
 */
#include "ui/control_registry.h"

#include <algorithm>
#include <iterator>

namespace tavi::ui {

void ControlRegistry::Add(Control& control, HWND window) {
  controls_.push_back(&control);
  AddSource(control, window);
}

void ControlRegistry::AddSource(Control& control, HWND source) {
  if (source) sources_[source] = &control;
}

void ControlRegistry::Remove(const Control& control) {
  std::erase(controls_, &control);
  // One control can have several handles, so entries go by control; any left would dangle once it
  // is destroyed.
  std::erase_if(sources_, [&](const auto& entry) { return entry.second == &control; });
}

Control* ControlRegistry::Find(HWND source) const {
  const auto found = sources_.find(source);
  return found == sources_.end() ? nullptr : found->second;
}

}  // namespace tavi::ui

/*
 * Stores each new state before signalling the event, so a thread woken by it sees the change.
 */
#include "tools/child_control.h"

namespace tavi {

ChildControl::ChildControl() : changed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void ChildControl::SetPaused(bool paused) {
  paused_ = paused;
  SetEvent(changed_.get());
}

void ChildControl::Abandon() {
  abandoned_ = true;
  SetEvent(changed_.get());
}

}  // namespace tavi

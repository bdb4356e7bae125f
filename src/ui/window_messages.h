#pragma once
// The messages a long job's thread sends the main window, and the one the
// window posts itself to begin the NVENC test encodes once it shows.
#include <windows.h>

namespace tavi::ui {

enum WindowMessage : UINT {
  // The emulator has been closed.
  kSessionEnded = WM_APP + 1,
  // Posted by the first showing: the NVENC test encodes may begin.
  kStartNvencTests,
  // The NVENC test encodes have ended.
  kNvencTested,
};

}  // namespace tavi::ui

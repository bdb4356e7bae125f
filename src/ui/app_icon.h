#pragma once
// The application icon, loaded at the sizes a window class shows it at.
#include <windows.h>

#include "base/gdi_handles.h"

namespace tavi::ui {

// The icon group's name in the executable's resources (resources/artwork.rc).
// It is the only icon group there, so Explorer shows it for the file too.
inline constexpr wchar_t kAppIconResource[] = L"APPICON";

// The large icon (title bar at Alt+Tab, task bar) and the small one (title
// bar, task bar buttons), each taken from the picture drawn for that size
// at `dpi`. Either is null when the module has no such icon.
struct ClassIcons {
  UniqueIcon largeIcon;
  UniqueIcon smallIcon;
};
ClassIcons LoadClassIcons(HINSTANCE module, UINT dpi);

}  // namespace tavi::ui

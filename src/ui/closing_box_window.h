#pragma once
// The closing box on screen: the system's message box with the box's text,
// its icon and the application title, OK, and "Open folder" beside it.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

#include "ui/closing_box.h"

namespace tavi::ui {

inline constexpr wchar_t kOpenFolderCaption[] = L"Open folder";

// Shows the box that `naming` makes for at most kClosingBoxMostNamed files
// a list, over `owner` until OK closes it. The box lies on its screen's
// work area: one too tall for it is made again naming fewer files, before it
// shows; one wider than it (a name of one long word) starts at its left edge. "Open folder" runs `openFolder` and leaves the box open:
// its list of failed files stays readable beside the folder.
void ShowClosingBox(HWND owner, const std::wstring& caption,
                    const std::function<ClosingBox(std::size_t mostNamed)>& naming,
                    const std::function<void()>& openFolder);

}  // namespace tavi::ui

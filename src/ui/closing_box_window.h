#pragma once
// The closing box on screen: the system's message box with the box's text,
// its icon and the application title, OK, and "Open folder" beside it.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/closing_box.h"

namespace tavi::ui {

inline constexpr wchar_t kOpenFolderCaption[] = L"Open folder";

// Shows `box` over `owner` until OK closes it. "Open folder" runs
// `openFolder` and leaves the box open: its list of failed files stays
// readable beside the folder.
void ShowClosingBox(HWND owner, const std::wstring& caption, const ClosingBox& box,
                    const std::function<void()>& openFolder);

}  // namespace tavi::ui

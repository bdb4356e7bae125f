#pragma once
// One emulator session as the window runs it: the emulator's file written
// with the user's choices, the emulator run in its own folder, and the offer
// to transcode what is waiting afterwards.
#include <windows.h>

#include <string>

#include "capture/capture_parameters.h"
#include "tools/folder_layout.h"

namespace tavi::ui {

// Writes the values of one START into the emulator's file.
void WriteEmulatorSession(const FolderLayout& paths, const EmulatorSessionValues& values);

// Makes the capture folder and returns the emulator's command line. The
// emulator resolves its relative paths against its own folder, which becomes
// the current directory; the program's own paths are absolute, so the
// directory stays there.
std::wstring PrepareEmulatorRun(const FolderLayout& paths);

// Asks whether to transcode the `listed` captured videos; never asks about none.
bool OfferToTranscode(HWND window, const std::wstring& applicationTitle, std::size_t listed);

}  // namespace tavi::ui

#pragma once
// One emulator session as the window runs it: the emulator in its own folder
// while the window is away, and the offer to transcode what is waiting.
#include <windows.h>

#include <string>

#include "tools/folder_layout.h"

namespace tavi::ui {

class CaptureSession {
 public:
  CaptureSession(HWND window, const FolderLayout& paths, const std::wstring& applicationTitle);

  // Hides the window, runs the emulator until the user closes it and shows
  // the window again, which runs the show handler.
  void RunEmulator() const;
  // Asks whether to transcode the `listed` captured videos; never asks about none.
  bool OfferToTranscode(int listed) const;

 private:
  HWND window_;
  const FolderLayout& paths_;
  const std::wstring& applicationTitle_;
};

}  // namespace tavi::ui

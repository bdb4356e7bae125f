// The intro's window side: the display bitmap the animation draws into, made
// once at creation, and the timer tick that advances it and shows it at once.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/app_error.h"
#include "presentation/intro_animation.h"
#include "presentation/picture.h"
#include "base/gdi_handles.h"
#include "ui/main_window.h"

namespace tavi::ui {

namespace {

// A 32-bit top-down DIB section: the layout the animation's rows expect.
HBITMAP CreateDisplayBitmap(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  *bits = static_cast<std::uint32_t*>(memory);
  return bitmap;
}

}  // namespace

void MainWindow::SetUpIntro() {
  RECT client{};
  GetClientRect(ImageIntro.hwnd(), &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;
  // The part of the stretched mascot that the intro shows; the rest is cut off.
  const Picture source = CropTopLeft(MascotPicture, width, height);

  std::uint32_t* bits = nullptr;
  HBITMAP display = CreateDisplayBitmap(width, height, &bits);
  if (!display || !bits) throw AppError(L"The intro picture could not be created.");
  std::copy(source.pixels.begin(), source.pixels.end(), bits);
  std::vector<std::uint32_t*> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = bits + static_cast<std::size_t>(y) * width;
  ImageIntro.set_bitmap(UniqueBitmap(display));  // the control owns the bitmap from here on
  intro_ = std::make_unique<IntroAnimation>(width, height, source.pixels.data(), std::move(rows), Random);
}

void MainWindow::TimerIntroTimer() {
  if (!intro_) return;  // start-up ended before the pictures were made
  GdiFlush();  // the last paint has finished reading the pixels
  if (intro_->Tick(IntroRunning != 0)) ImageIntro.Repaint();
}

}  // namespace tavi::ui

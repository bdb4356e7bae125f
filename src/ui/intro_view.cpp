/*
 * Keeps one bitmap that is both the picture box's image and the memory the animation draws into.
 * SetUp makes it and hands it over, Tick advances the drawing and repaints the box, and Release
 * ends the drawing.
 */
#include "ui/intro_view.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/app_error.h"
#include "base/gdi_handles.h"
#include "presentation/intro_animation.h"
#include "presentation/picture.h"
#include "ui/controls.h"

namespace tavi::ui {

namespace {

// A 32-bit top-down DIB section: the layout the animation's rows expect.
UniqueBitmap CreateDisplayBitmap(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory, so row y starts at bits + y * width;
  // 32-bit pixels leave no padding between rows.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
  *bits = static_cast<std::uint32_t*>(memory);
  return bitmap;
}

}  // namespace

// Defined here, where IntroAnimation is a complete type, because the unique_ptr member must be
// able to delete it.
IntroView::IntroView() = default;
IntroView::~IntroView() = default;

void IntroView::SetUp(PictureBox& box, const Picture& mascot, RandomSource& random) {
  RECT client{};
  GetClientRect(box.hwnd(), &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;
  // The part of the stretched mascot that the intro shows; the rest is cut off.
  const Picture source = CropTopLeft(mascot, width, height);

  std::uint32_t* bits = nullptr;
  UniqueBitmap display = CreateDisplayBitmap(width, height, &bits);
  if (!display || !bits) throw AppError(L"The intro picture could not be created.");
  std::copy(source.pixels.begin(), source.pixels.end(), bits);
  std::vector<std::uint32_t*> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = bits + static_cast<std::size_t>(y) * width;
  // Only the handle moves; the pixels stay where they are, so the row pointers hold for as long as
  // the box keeps this bitmap.
  box.set_bitmap(std::move(display));
  box_ = &box;
  animation_ = std::make_unique<IntroAnimation>(width, height, source.pixels.data(), std::move(rows), random);
}

void IntroView::Release() {
  animation_.reset();
  box_ = nullptr;
}

// Frame 0 alone does not count as rest: while running_ is set, the animation is still asked to go
// on.
bool IntroView::at_rest() const { return !animation_ || (!running_ && animation_->frame() == 0); }

void IntroView::Tick() {
  if (!animation_) return;
  GdiFlush();  // the last paint has finished reading the pixels
  if (animation_->Tick(running_)) box_->Repaint();
}

}  // namespace tavi::ui

#include "ui/drawn_caption.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "base/gdi_handles.h"
#include "ui/access_keys.h"

namespace tavi::ui {

namespace {

struct MemoryDcDeleter {
  void operator()(HDC dc) const noexcept {
    if (dc) DeleteDC(dc);
  }
};
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// Room left of the drawing point for letters that start before it.
constexpr int kMargin = 16;

bool Inked(std::uint32_t pixel) {
  const std::uint32_t darkest = std::min({pixel & 0xFFu, (pixel >> 8) & 0xFFu, (pixel >> 16) & 0xFFu});
  return darkest < 192;
}

}  // namespace

DrawnCaption DrawCaption(HFONT font, const std::wstring& text, CaptionKey key) {
  DrawnCaption drawn;
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  SelectGuard selectFont(dc.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  drawn.lineHeight = metrics.tmHeight;
  GetCharWidth32W(dc.get(), L'0', L'0', &drawn.zeroWidth);
  const std::wstring shown = key == CaptionKey::kMarked ? ShownCaption(text) : text;
  SIZE extent{};
  GetTextExtentPoint32W(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &extent);
  drawn.advanceWidth = extent.cx;
  if (text.empty()) return drawn;

  // Black on white. A column counts as drawn where a letter covers at least a
  // quarter of one of its pixels: cutting off the fainter edge of a smoothed
  // letter makes no visible difference.
  const int width = 2 * kMargin + extent.cx + 2 * metrics.tmMaxCharWidth;
  const int height = metrics.tmHeight + 2 * kMargin;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  UniqueBitmap canvas(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!canvas || !bits) {
    drawn.inkWidth = drawn.advanceWidth;
    return drawn;
  }
  SelectGuard selectCanvas(dc.get(), canvas.get());
  RECT all{0, 0, width, height};
  FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc.get(), RGB(0, 0, 0));
  SetBkMode(dc.get(), TRANSPARENT);
  RECT at{kMargin, kMargin, width, height};
  DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &at,
            DT_LEFT | DT_SINGLELINE | (key == CaptionKey::kMarked ? 0 : DT_NOPREFIX));
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = width - 1; x >= kMargin + drawn.inkWidth; --x)
      if (Inked(pixels[y * width + x])) {
        drawn.inkWidth = x - kMargin + 1;
        break;
      }
  return drawn;
}

}  // namespace tavi::ui

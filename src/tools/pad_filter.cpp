/*
 * Computes 16:9 frame widths and builds the pad filter text that centres a picture.
 */
#include "tools/pad_filter.h"

namespace tavi {

int PadWidth(int height) { return static_cast<int>(static_cast<double>(height) / 9.0 * 16.0); }

std::wstring PadFilter(std::wstring_view width, std::wstring_view height) {
  return L",pad=" + std::wstring(width) + L":" + std::wstring(height) + L":(ow-iw)/2:(oh-ih)/2";
}

}  // namespace tavi

#include "ui/app_icon.h"

namespace tavi::ui {

namespace {

UniqueIcon LoadIconOfSize(HINSTANCE module, int width, int height) {
  // Not shared: a shared icon would come back at the size of its first load.
  return UniqueIcon(static_cast<HICON>(
      LoadImageW(module, kAppIconResource, IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
}

}  // namespace

ClassIcons LoadClassIcons(HINSTANCE module, UINT dpi) {
  return {LoadIconOfSize(module, GetSystemMetricsForDpi(SM_CXICON, dpi), GetSystemMetricsForDpi(SM_CYICON, dpi)),
          LoadIconOfSize(module, GetSystemMetricsForDpi(SM_CXSMICON, dpi),
                         GetSystemMetricsForDpi(SM_CYSMICON, dpi))};
}

}  // namespace tavi::ui

// The window class carries the application icon, drawn for the sizes the
// system shows: large in Alt+Tab and the task bar, small in the title bar.
#include "icon_pixels.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

using ClassIcon = WindowFixture;

TEST_F(ClassIcon, LargeAndSmallAreTheApplicationIconAtTheSystemSizes) {
  const UINT dpi = GetDpiForSystem();
  struct Case {
    const char* name;
    int index;
    int size;
  };
  const Case cases[] = {{"large", GCLP_HICON, GetSystemMetricsForDpi(SM_CXICON, dpi)},
                        {"small", GCLP_HICONSM, GetSystemMetricsForDpi(SM_CXSMICON, dpi)}};
  for (const Case& c : cases) {
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(w().hwnd(), c.index));
    ASSERT_NE(icon, nullptr) << c.name;
    EXPECT_NE(icon, LoadIconW(nullptr, IDI_APPLICATION)) << c.name << ": the system's generic icon";
    const IconPixels pixels = PixelsOf(icon);
    EXPECT_EQ(pixels.width, c.size) << c.name;
    EXPECT_EQ(pixels.height, c.size) << c.name;
    EXPECT_TRUE(pixels.ShowsTheDragon()) << c.name;
  }
}

}  // namespace
}  // namespace tavi::test

// The real program started under each system scaling: its window comes up at
// that dpi, shows every caption whole and keeps its controls apart and inside.
// Wine takes the system dpi from the registry when a program starts; the
// window of another process tells its dpi only by its size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "base_folder.h"
#include "caption_room.h"
#include "uia.h"

namespace tavi::test {
namespace {

struct KeyCloser {
  void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

struct FontDeleter {
  void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

bool SetLogPixels(HKEY root, const wchar_t* path, DWORD dpi) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return false;
  const UniqueKey key(opened);
  return RegSetValueExW(key.get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
         ERROR_SUCCESS;
}

// The system dpi for every program started in this prefix from now on, and
// 96 again once the test is over, whether it passed or not.
class SystemDpi {
 public:
  explicit SystemDpi(DWORD dpi) : set_(Set(dpi)) {}
  ~SystemDpi() { Set(96); }
  SystemDpi(const SystemDpi&) = delete;
  SystemDpi& operator=(const SystemDpi&) = delete;
  bool set() const { return set_; }

 private:
  static bool Set(DWORD dpi) {
    const bool user = SetLogPixels(HKEY_CURRENT_USER, L"Control Panel\\Desktop", dpi);
    const bool config = SetLogPixels(HKEY_CURRENT_CONFIG, L"Software\\Fonts", dpi);
    return user && config;
  }
  bool set_;
};

int Scaled(int designValue, int dpi) { return MulDiv(designValue, dpi, 96); }

// The font the program makes for its window at `dpi`: its own handle cannot
// be used from here.
UniqueFont WindowFont(int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -Scaled(11, dpi);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  wcscpy_s(lf.lfFaceName, L"Tahoma");
  return UniqueFont(CreateFontIndirectW(&lf));
}

class StartUpAtSystemDpi : public ::testing::TestWithParam<int> {};

TEST_P(StartUpAtSystemDpi, TheWindowIsScaledAndEveryCaptionShowsWholeWithNoControlsOverlapping) {
  const int dpi = GetParam();
  SystemDpi systemDpi(static_cast<DWORD>(dpi));
  ASSERT_TRUE(systemDpi.set()) << "LogPixels could not be written";
  BaseFolder base;
  base.MakeDirs(L"UNREAL");
  const fs::path exe = base.CopyProgram();
  Program program(exe.wstring(), base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  // Without FFmpeg the NVENC test encodes fail at once; their status line
  // then shows, and is measured with the rest.
  // The line gets its text when they have ended, which may come after the window shows.
  HWND nvencMissing = nullptr;
  EXPECT_TRUE(WaitUntil(
      [&] { return (nvencMissing = FindControl(window, L"NVIDIA NVENC NOT detected", L"Static")) && IsShown(nvencMissing); },
      20s));
  ASSERT_NE(nvencMissing, nullptr);

  // At least the design's size scaled, grown where captions needed more, but
  // short of the next step's size.
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_GE(client.right, Scaled(620, dpi));
  EXPECT_LT(client.right, Scaled(620, dpi + 24));
  EXPECT_GE(client.bottom, Scaled(454, dpi));
  EXPECT_LT(client.bottom, Scaled(454, dpi + 24));

  const UniqueFont font = WindowFont(dpi);
  int measured = 0;
  const std::string clipped = ClippedCaptions(window, dpi, [&](HWND) { return font.get(); }, &measured);
  // The hidden Pause button included, and the "When done" choice list.
  EXPECT_EQ(measured, 59) << "every captioned control is measured";
  EXPECT_EQ(clipped, "") << "clipped captions";
  EXPECT_EQ(PlacementProblems(window), "");

  // Into the screen's corner, where the largest window still fits whole.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(500);  // let the window finish painting
  const fs::path artifacts = BinDir().parent_path() / L"artifacts";
  fs::create_directories(artifacts);
  EXPECT_TRUE(SaveWindowScreenshot(window, (artifacts / (L"main_window_" + std::to_wstring(dpi) + L"dpi.bmp")).wstring()));

  program.Close();
  EXPECT_TRUE(program.WaitForExit(10s));
}

INSTANTIATE_TEST_SUITE_P(Scalings, StartUpAtSystemDpi, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
}  // namespace tavi::test

// Starting the program: one copy per name and logon session, and the window it shows.
#include <gtest/gtest.h>

#include "base_folder.h"
#include "icon_pixels.h"
#include "uia.h"

#include <shellapi.h>

namespace tavi::test {
namespace {

// A base folder with the program under the given file name and an emulator folder.
struct EntryInstallation {
  // The body can rely on base because members are initialised before it runs. The UNREAL folder is
  // made here too, so it is already there when a test starts the program.
  explicit EntryInstallation(const std::wstring& exeName = L"Tavimorunder.exe") {
    base.MakeDirs(L"UNREAL");
    exe = base.CopyProgram(exeName);
  }
  // Tests declare the installation before the Program that runs from it, so the Program is
  // destroyed first and this folder after it.
  BaseFolder base;
  fs::path exe;
};

TEST(ProgramEntry, ShowsTheMainWindowAndEndsWithExitCodeZero) {
  EntryInstallation app;
  Program program(app.exe.wstring(), app.base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  // The whole title is compared, version and bitness included, so a new version number has to be
  // entered here as well.
  EXPECT_EQ(TextOf(window), L"Tavimorunder 2.1.1 (64 bit)");
  EXPECT_NE(FindControl(window, L"START UnrealTSL"), nullptr);

  const fs::path artifacts = BinDir().parent_path() / L"artifacts";
  fs::create_directories(artifacts);
  Sleep(500);  // let the window finish painting
  EXPECT_TRUE(SaveWindowScreenshot(window, (artifacts / L"main_window.bmp").wstring()));

  program.Close();
  // Starts at a value other than the expected 0, so a code that was never filled in cannot pass
  // for success.
  DWORD code = 99;
  ASSERT_TRUE(program.WaitForExit(10s, &code));
  EXPECT_EQ(code, 0u);
}

TEST(ProgramFile, ExplorerShowsTheApplicationIcon) {
  // Explorer shows a program's first icon; ours has exactly one.
  const std::wstring exe = (BinDir() / L"Tavimorunder.exe").wstring();
  // Index -1 with no arrays extracts nothing and returns the number of icons in the file.
  EXPECT_EQ(ExtractIconExW(exe.c_str(), -1, nullptr, nullptr, 0), 1u);
  HICON largeIcon = nullptr;
  HICON smallIcon = nullptr;
  // One large and one small icon are asked for, and both count: 1 + 1 = 2. ASSERT stops the test
  // here, before a null handle reaches PixelsOf.
  ASSERT_EQ(ExtractIconExW(exe.c_str(), 0, &largeIcon, &smallIcon, 1), 2u);
  EXPECT_TRUE(PixelsOf(largeIcon).ShowsTheDragon());
  EXPECT_TRUE(PixelsOf(smallIcon).ShowsTheDragon());
  // Icons from ExtractIconExW belong to the caller.
  DestroyIcon(largeIcon);
  DestroyIcon(smallIcon);
}

struct SecondStart {
  const wchar_t* firstName;
  const wchar_t* secondName;
  bool refused;
};

class SingleInstance : public ::testing::TestWithParam<SecondStart> {};

// Each copy gets a base folder of its own, so the two share only what their file names have in
// common. The first must show its window before the second starts, or either might win.
TEST_P(SingleInstance, SecondCopyWithTheSameDerivedNameIsRefused) {
  EntryInstallation first(GetParam().firstName);
  Program running(first.exe.wstring(), first.base.path().wstring());
  ASSERT_NE(running.WaitForWindow(), nullptr);

  EntryInstallation second(GetParam().secondName);
  // Listed after the program was copied in and before it starts, so any difference later comes
  // from the refused run.
  const auto filesBefore = second.base.List();
  Program another(second.exe.wstring(), second.base.path().wstring());

  if (GetParam().refused) {
    const auto box = another.WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Tavimorunder");
    EXPECT_EQ(box->text, L"Tavimorunder already pavorinel!");
    EXPECT_FALSE(box->hasIcon);
    EXPECT_EQ(box->buttons, std::vector<std::wstring>{L"OK"});
    // Looked for while the message box is still unanswered.
    EXPECT_EQ(another.WaitForWindow(L"TForm1", 500ms), nullptr) << "a refused copy creates no window";
    AnswerMessageBox(*box, IDOK);
    DWORD code = 99;
    ASSERT_TRUE(another.WaitForExit(10s, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(second.base.List(), filesBefore) << "a refused start touches no file";
  } else {
    EXPECT_NE(another.WaitForWindow(), nullptr) << "a copy under another name runs beside the first";
  }
  EXPECT_TRUE(running.running()) << "the first copy is unaffected";
}

// Case matters, but not simply: beside Tavimorunder.exe, all capitals are refused while all lower
// case runs. An extra ".Beta" is refused too, whereas a "2" before the dot makes another name.
INSTANTIATE_TEST_SUITE_P(
    Names, SingleInstance,
    ::testing::Values(SecondStart{L"Tavimorunder.exe", L"Tavimorunder.exe", true},
                      SecondStart{L"Tavimorunder.exe", L"TAVIMORUNDER.EXE", true},
                      SecondStart{L"Tavimorunder.exe", L"Tavimorunder.Beta.exe", true},
                      SecondStart{L"Tavimorunder.exe", L"Tavimorunder2.exe", false},
                      SecondStart{L"Tavimorunder.exe", L"tavimorunder.exe", false}));

}  // namespace
}  // namespace tavi::test

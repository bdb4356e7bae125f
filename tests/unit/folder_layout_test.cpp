#include "tools/folder_layout.h"

#include <gtest/gtest.h>

namespace {

using tavi::FolderLayout;
using tavi::FolderLayoutFor;

struct LayoutCase {
  const wchar_t* base;
  FolderLayout expected;
};

// Every path hangs off the working directory; a drive root keeps its
// backslash, so the paths under it double it.
TEST(FolderLayout, EveryPathIsTheBaseFolderAndAFixedName) {
  const LayoutCase cases[] = {
      {L"D:\\Games\\Tavi Run",
       {L"D:\\Games\\Tavi Run", L"D:\\Games\\Tavi Run\\UNREAL", L"D:\\Games\\Tavi Run\\ffmpeg",
        L"D:\\Games\\Tavi Run\\capture_video", L"D:\\Games\\Tavi Run\\transcode_video",
        L"D:\\Games\\Tavi Run\\tavimorunder.ini", L"D:\\Games\\Tavi Run\\UNREAL\\Unreal.ini",
        L"D:\\Games\\Tavi Run\\2023_Ornk-Duvirizoriza.mp3"}},
      {L"C:\\",
       {L"C:\\", L"C:\\\\UNREAL", L"C:\\\\ffmpeg", L"C:\\\\capture_video", L"C:\\\\transcode_video",
        L"C:\\\\tavimorunder.ini", L"C:\\\\UNREAL\\Unreal.ini", L"C:\\\\2023_Ornk-Duvirizoriza.mp3"}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.base)));
    const FolderLayout layout = FolderLayoutFor(c.base);
    EXPECT_EQ(layout.BaseDir, c.expected.BaseDir);
    EXPECT_EQ(layout.EmulatorDir, c.expected.EmulatorDir);
    EXPECT_EQ(layout.FfmpegDir, c.expected.FfmpegDir);
    EXPECT_EQ(layout.CaptureDir, c.expected.CaptureDir);
    EXPECT_EQ(layout.TranscodeDir, c.expected.TranscodeDir);
    EXPECT_EQ(layout.SettingsFile, c.expected.SettingsFile);
    EXPECT_EQ(layout.EmulatorIni, c.expected.EmulatorIni);
    EXPECT_EQ(layout.MusicFileName, c.expected.MusicFileName);
  }
}

struct BaseDirCase {
  const wchar_t* workingDir;
  const wchar_t* expected;
};

// The working directory wins wherever a user could have chosen it; the
// Windows folder (where the system starts a program whose working directory
// is too long for it) and an unknown one give the program's own folder.
TEST(FolderLayout, BaseFolderIsTheWorkingDirectoryUnlessThatIsTheWindowsFolder) {
  const std::wstring program = L"D:\\Games\\" + std::wstring(300, L'x') + L"\\";
  const std::wstring programBase = program.substr(0, program.size() - 1);
  const BaseDirCase cases[] = {
      {L"D:\\Games\\Tavi Run", L"D:\\Games\\Tavi Run"},
      {L"E:\\", L"E:\\"},
      {L"C:\\Windowsfolder", L"C:\\Windowsfolder"},
      {L"C:\\windows", nullptr},
      {L"C:\\WINDOWS\\system32", nullptr},
      {L"C:\\Windows\\", nullptr},
      {L"", nullptr},
  };
  for (const BaseDirCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.workingDir)));
    EXPECT_EQ(tavi::ChooseBaseDir(c.workingDir, L"C:\\Windows", program), c.expected ? c.expected : programBase);
  }
  EXPECT_EQ(tavi::ChooseBaseDir(L"C:\\windows", L"C:\\Windows", L"F:\\"), L"F:\\") << "a drive root keeps its backslash";
}

}  // namespace

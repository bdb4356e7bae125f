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

}  // namespace

#include "tools/folder_layout.h"

#include <gtest/gtest.h>

namespace {

using tavi::FolderLayoutFor;

TEST(FolderLayout, EveryPathHangsOffTheWorkingDirectory) {
  const auto layout = FolderLayoutFor(L"D:\\Games\\Tavi Run");
  EXPECT_EQ(layout.BaseDir, L"D:\\Games\\Tavi Run");
  EXPECT_EQ(layout.EmulatorDir, L"D:\\Games\\Tavi Run\\UNREAL");
  EXPECT_EQ(layout.FfmpegDir, L"D:\\Games\\Tavi Run\\ffmpeg");
  EXPECT_EQ(layout.CaptureDir, L"D:\\Games\\Tavi Run\\capture_video");
  EXPECT_EQ(layout.TranscodeDir, L"D:\\Games\\Tavi Run\\transcode_video");
  EXPECT_EQ(layout.SettingsFile, L"D:\\Games\\Tavi Run\\tavimorunder.ini");
  EXPECT_EQ(layout.EmulatorIni, L"D:\\Games\\Tavi Run\\UNREAL\\Unreal.ini");
  EXPECT_EQ(layout.MusicFileName, L"D:\\Games\\Tavi Run\\2023_Ornk-Duvirizoriza.mp3");
}

TEST(FolderLayout, DriveRootKeepsItsBackslashSoPathsDoubleIt) {
  const auto layout = FolderLayoutFor(L"C:\\");
  EXPECT_EQ(layout.BaseDir, L"C:\\");
  EXPECT_EQ(layout.EmulatorDir, L"C:\\\\UNREAL");
  EXPECT_EQ(layout.FfmpegDir, L"C:\\\\ffmpeg");
  EXPECT_EQ(layout.CaptureDir, L"C:\\\\capture_video");
  EXPECT_EQ(layout.TranscodeDir, L"C:\\\\transcode_video");
  EXPECT_EQ(layout.SettingsFile, L"C:\\\\tavimorunder.ini");
  EXPECT_EQ(layout.EmulatorIni, L"C:\\\\UNREAL\\Unreal.ini");
  EXPECT_EQ(layout.MusicFileName, L"C:\\\\2023_Ornk-Duvirizoriza.mp3");
}

}  // namespace

#include "tools/folder_layout.h"

namespace tavi {

FolderLayout FolderLayoutFor(const std::wstring& baseDir) {
  FolderLayout layout;
  layout.BaseDir = baseDir;
  layout.EmulatorDir = baseDir + L"\\" + kEmulatorFolderName;
  layout.FfmpegDir = baseDir + L"\\" + kFfmpegFolderName;
  layout.CaptureDir = baseDir + L"\\" + kCaptureFolderName;
  layout.TranscodeDir = baseDir + L"\\" + kTranscodeFolderName;
  layout.SettingsFile = baseDir + L"\\" + kSettingsFileName;
  layout.EmulatorIni = layout.EmulatorDir + L"\\" + kEmulatorIniName;
  layout.MusicFileName = baseDir + L"\\" + kMusicFileName;
  return layout;
}

}  // namespace tavi

/*
 * Chooses the base folder and derives the fixed paths from it by joining strings; neither step
 * checks that a folder exists. FolderLayoutFor adds its own backslash, which is why ChooseBaseDir
 * trims trailing ones.
 */
#include "tools/folder_layout.h"

#include <algorithm>
#include <cwctype>

namespace tavi {

namespace {

bool IsDriveRoot(const std::wstring& folder) { return folder.size() == 3 && folder[1] == L':' && folder[2] == L'\\'; }

std::wstring WithoutTrailingBackslash(std::wstring folder) {
  while (folder.size() > 1 && folder.back() == L'\\' && !IsDriveRoot(folder)) folder.pop_back();
  return folder;
}

bool SameLetter(wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); }

// `folder` is `outer` or lies inside it; names compare as the file system
// compares them, without regard to letter case.
bool IsInside(const std::wstring& folder, const std::wstring& outer) {
  const std::wstring o = WithoutTrailingBackslash(outer);
  // The length check also keeps the comparison below from reading past the end of `folder`.
  if (o.empty() || folder.size() < o.size()) return false;
  if (!std::equal(o.begin(), o.end(), folder.begin(), SameLetter)) return false;
  // The match must end at a folder boundary: "C:\WindowsOld" has "O" at index 10, so it is not
  // inside "C:\Windows".
  return folder.size() == o.size() || folder[o.size()] == L'\\' || o.back() == L'\\';
}

}  // namespace

std::wstring ChooseBaseDir(const std::wstring& workingDir, const std::wstring& windowsDir,
                           const std::wstring& programFolder) {
  const std::wstring working = WithoutTrailingBackslash(workingDir);
  // An empty `windowsDir` contains nothing, so the working directory is kept then.
  if (!working.empty() && !IsInside(working, windowsDir)) return working;
  return WithoutTrailingBackslash(programFolder);
}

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

#pragma once
// Where the program looks for everything it works with. All of it hangs off
// the working directory at start-up, not off the executable's folder.
#include <string>

namespace tavi {

inline constexpr wchar_t kEmulatorFolderName[] = L"UNREAL";
inline constexpr wchar_t kEmulatorExeName[] = L"Unreal.exe";
inline constexpr wchar_t kEmulatorIniName[] = L"Unreal.ini";
inline constexpr wchar_t kFfmpegFolderName[] = L"ffmpeg";
inline constexpr wchar_t kProbeExeName[] = L"ffprobe.exe";
inline constexpr wchar_t kNvencProbeInputName[] = L"cuda.jpg";
inline constexpr wchar_t kNvencProbeOutputName[] = L"test.mp4";
inline constexpr wchar_t kCaptureFolderName[] = L"capture_video";
inline constexpr wchar_t kTranscodeFolderName[] = L"transcode_video";
inline constexpr wchar_t kSettingsFileName[] = L"tavimorunder.ini";
inline constexpr wchar_t kMusicFileName[] = L"2023_Ornk-Duvirizoriza.mp3";

struct FolderLayout {
  std::wstring BaseDir, EmulatorDir, FfmpegDir, CaptureDir, TranscodeDir, SettingsFile, EmulatorIni, MusicFileName;
};

// Every path is `baseDir` + "\" + a fixed name. A drive root ("C:\") is not
// trimmed, so its paths carry two backslashes in a row ("C:\\UNREAL"); the
// file system reads that as one.
FolderLayout FolderLayoutFor(const std::wstring& baseDir);

}  // namespace tavi

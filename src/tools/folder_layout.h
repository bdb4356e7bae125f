#pragma once
// Where the program looks for everything it works with. All of it hangs off
// the working directory at start-up, not off the executable's folder (unless
// that working directory is the Windows folder: ChooseBaseDir).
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

// The folder everything hangs off: the working directory, unless that is the
// Windows folder or a folder inside it. No user keeps the program's files
// there, and it is where the system starts a program whose real working
// directory it cannot hold (a path longer than it allows): then, and when the
// working directory cannot be read at all, the program's own folder
// (`programFolder`, as ExecutableFolder gives it) is taken instead. Either way
// without a trailing backslash, except at the root of a drive.
std::wstring ChooseBaseDir(const std::wstring& workingDir, const std::wstring& windowsDir,
                           const std::wstring& programFolder);

// Every path is `baseDir` + "\" + a fixed name. A drive root ("C:\") is not
// trimmed, so its paths carry two backslashes in a row ("C:\\UNREAL"); the
// file system reads that as one.
FolderLayout FolderLayoutFor(const std::wstring& baseDir);

}  // namespace tavi

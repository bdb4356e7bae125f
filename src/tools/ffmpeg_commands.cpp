#include "tools/ffmpeg_commands.h"

#include "tools/folder_layout.h"

namespace tavi {

namespace {

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

std::wstring EncoderName(bool windows64, bool has64BitEncoder, bool hasPlainEncoder) {
  if (!windows64) return L"ffmpeg";
  return !has64BitEncoder && hasPlainEncoder ? L"ffmpeg" : L"ffmpeg64";
}

std::wstring TranscodeEncoderPath(const std::wstring& executableFolder, const std::wstring& ffmpegName) {
  return executableFolder + kFfmpegFolderName + L"\\" + ffmpegName + L".exe";
}

std::wstring EncoderProgramPath(const std::wstring& ffmpegDir, const std::wstring& ffmpegName) {
  return ffmpegDir + L"\\" + ffmpegName + L".exe";
}

std::wstring NvencProbeCommandLine(const std::wstring& ffmpegDir, const std::wstring& ffmpegName,
                                   const std::wstring& encoder) {
  return Quoted(ffmpegDir + L"\\" + ffmpegName) + L" -y -i " + Quoted(ffmpegDir + L"\\" + kNvencProbeInputName) +
         L" -c:v " + encoder + L" " + Quoted(NvencProbeOutput(ffmpegDir));
}

std::wstring NvencProbeOutput(const std::wstring& ffmpegDir) { return ffmpegDir + L"\\" + kNvencProbeOutputName; }

std::wstring EncoderIniValue(const std::wstring& ffmpegName) {
  return std::wstring(L"..\\") + kFfmpegFolderName + L"\\" + ffmpegName + L".exe";
}

std::wstring DurationProbeProgram(const std::wstring& ffmpegDir) { return ffmpegDir + L"\\" + kProbeExeName; }

std::wstring DurationProbeArguments(const std::wstring& input) {
  return L"-v quiet -select_streams 0 -show_entries stream=duration -of default=noprint_wrappers=1:nokey=1 " +
         Quoted(input);
}

std::wstring EmulatorCommandLine(const std::wstring& emulatorDir) {
  return Quoted(emulatorDir + L"\\" + kEmulatorExeName);
}

std::wstring FfreportValue(const std::wstring& outputBase) { return FfreportValueForFile(outputBase + L".log"); }

std::wstring FfreportValueForFile(const std::wstring& logPath) {
  std::wstring value = L"file='";
  for (wchar_t c : logPath) {
    if (c == L'\'') {
      value += L"'\\''";
    } else if (c == L'%') {
      value += L"%%";
    } else {
      value += c;
    }
  }
  return value + L"'";
}

std::wstring TranscodeCommandLine(const TranscodeCommand& command) {
  std::wstring line =
      Quoted(command.ExecutableFolder + kFfmpegFolderName + L"\\" + command.FfmpegName);
  if (command.Report) line += L" -report";
  if (!command.ProgressUrl.empty()) line += L" -progress " + Quoted(command.ProgressUrl);
  line += L" -i ";
  line += Quoted(command.Input) + L" ";
  line += command.ScaleFilter + command.FadeFilter;
  line += L" " + command.VideoArgs + L" " + command.AudioArgs;
  line += L" " + Quoted(command.OutputBase + L".mp4");
  return line;
}

}  // namespace tavi

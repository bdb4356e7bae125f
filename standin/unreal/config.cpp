/*
 * Builds the run's settings in two layers: Unreal.ini in the current directory first, then the
 * command line, which overwrites what the INI gave. Bad arguments do not stop the loading; they
 * become texts in problems for the caller to show. Missing capture keys stay empty optionals, and
 * MissingCaptureKey turns the first unusable one into a message when a capture is wanted.
 */
#include "config.h"

#include <windows.h>

#include <algorithm>

namespace unreal_standin {
namespace {

// A day keeps every derived frame count and time-out within range.
constexpr int kMaxAutoCaptureSeconds = 86400;

// A default no INI value can hold, to tell a missing key from an empty value.
constexpr wchar_t kMissing[] = L"\x01missing\x01";

std::optional<std::wstring> ReadKey(const std::wstring& ini, const wchar_t* section, const wchar_t* key) {
  std::wstring value(32767, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(section, key, kMissing, value.data(), DWORD(value.size()), ini.c_str());
  // The returned length excludes the terminating null, so the comparison with kMissing sees the
  // bare value.
  value.resize(length);
  if (value == kMissing) return std::nullopt;
  return value;
}

std::wstring CurrentDirectory() {
  std::wstring dir(GetCurrentDirectoryW(0, nullptr), L'\0');
  dir.resize(GetCurrentDirectoryW(DWORD(dir.size()), dir.data()));
  return dir;
}

std::optional<int> PositiveNumber(const std::wstring& text) {
  // Six digits at most keep the sum below 1000000, so it cannot overflow an int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (value <= 0) return std::nullopt;
  return value;
}

void ApplyArguments(const std::vector<std::wstring>& arguments, Config& config) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& name = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (name == L"--capture-seconds") {
      // The value is consumed even when it is no number, so "--capture-seconds abc" gives one
      // problem and not a second one about an unknown option "abc".
      const auto seconds = hasValue ? PositiveNumber(arguments[++i]) : std::nullopt;
      if (seconds)
        config.autoCaptureSeconds = *seconds;
      else
        config.problems.push_back(L"--capture-seconds needs a whole number of seconds above 0.");
    } else if (name == L"--log") {
      if (hasValue && !arguments[i + 1].empty())
        config.logFile = arguments[++i];
      else
        config.problems.push_back(L"--log needs a file name.");
    } else {
      config.problems.push_back(L"Unknown option " + name + L".");
    }
  }
}

}  // namespace

std::wstring Config::MissingCaptureKey() const {
  // An empty ffmpeg.parm is accepted, while an empty encoder or output pattern counts as missing.
  const wchar_t* missing = !encoder || encoder->empty()             ? L"ffmpeg.exec"
                           : !outputOptions                         ? L"ffmpeg.parm"
                           : !outputPattern || outputPattern->empty() ? L"ffmpeg.vout"
                                                                    : nullptr;
  if (!missing) return {};
  return std::wstring(L"Unreal.ini has no [VIDEO] ") + missing + L" value; capture is not possible.";
}

Config LoadConfig(const std::vector<std::wstring>& arguments) {
  Config config;
  config.workingDir = CurrentDirectory();
  const bool endsInSeparator = !config.workingDir.empty() && config.workingDir.back() == L'\\';
  // The profile functions look for a bare file name in the Windows directory, so the path must be
  // complete.
  config.iniPath = config.workingDir + (endsInSeparator ? L"" : L"\\") + L"Unreal.ini";
  // "C:\" has three characters and keeps its backslash: "C:" alone would mean the current
  // directory on that drive.
  if (endsInSeparator && config.workingDir.size() > 3) config.workingDir.pop_back();

  config.encoder = ReadKey(config.iniPath, L"VIDEO", L"ffmpeg.exec");
  config.outputOptions = ReadKey(config.iniPath, L"VIDEO", L"ffmpeg.parm");
  config.outputPattern = ReadKey(config.iniPath, L"VIDEO", L"ffmpeg.vout");
  config.autoCaptureSeconds =
      std::max(0, int(GetPrivateProfileIntW(L"STANDIN", L"AutoCaptureSeconds", 0, config.iniPath.c_str())));
  config.logFile = ReadKey(config.iniPath, L"STANDIN", L"Log").value_or(L"");

  ApplyArguments(arguments, config);
  // Capping after both sources covers either one: 999999 from the command line becomes 86400.
  config.autoCaptureSeconds = std::min(config.autoCaptureSeconds, kMaxAutoCaptureSeconds);
  return config;
}

}  // namespace unreal_standin

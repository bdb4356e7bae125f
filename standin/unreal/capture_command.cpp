/*
 * Picks a path for a capture that no file holds yet and builds the command line that has the
 * encoder write there. Candidates are made absolute before they are tested, so the path checked is
 * also the path returned.
 */
#include "capture_command.h"

#include <windows.h>

namespace unreal_standin {
namespace {

constexpr int kMaxCaptureNumber = 99999;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring WithNumber(const std::wstring& pattern, int number) {
  std::wstring out;
  for (wchar_t c : pattern) {
    if (c == L'#')
      out += std::to_wstring(number);
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace

std::wstring FullPath(const std::wstring& path) {
  // The first call returns the size with the terminating null, the second the length without it,
  // so the resize drops the null.
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (!needed) return path;
  std::wstring full(needed, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), needed, full.data(), nullptr));
  return full;
}

std::optional<CaptureOutput> ChooseOutput(const std::wstring& pattern, int firstNumber) {
  if (pattern.find(L'#') == std::wstring::npos) {
    const std::wstring path = FullPath(pattern);
    if (Exists(path)) return std::nullopt;
    return CaptureOutput{path, firstNumber};
  }
  // With "v#.avi", first number 3 and v3.avi present, this returns v4.avi and number 4.
  for (int number = firstNumber; number <= kMaxCaptureNumber; ++number) {
    const std::wstring path = FullPath(WithNumber(pattern, number));
    if (!Exists(path)) return CaptureOutput{path, number};
  }
  return std::nullopt;
}

std::wstring EncoderCommandLine(const std::wstring& encoder, const std::wstring& tone,
                                const std::wstring& outputOptions, const std::wstring& output) {
  return L"\"" + encoder + L"\" -hide_banner -nostats -n -f avi -i - -stream_loop -1 -i \"file:" + tone + L"\" " +
         outputOptions + L" -shortest \"file:" + output + L"\"";
}

}  // namespace unreal_standin

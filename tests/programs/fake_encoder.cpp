// Stands in for the FFmpeg encoder in start-up tests, placed as
// ffmpeg\ffmpeg64.exe. It appends its command line to "encoder_calls.txt"
// beside itself. For an encoder named after "-c:v" it looks the name up in
// "encoder_behaviour.txt" beside itself, lines of the form
//   h264_nvenc=works          (writes a non-empty output file)
//   hevc_nvenc=empty          (writes an empty output file)
//   h264_nvenc=fails:TEXT     (prints TEXT to standard error, exits with 1)
//   h264_nvenc=slow:MS        (works after MS milliseconds)
//   h264_nvenc=hangs          (never ends)
// An encoder not listed writes nothing. The output is the last argument.
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <string>

namespace {

std::wstring OwnFolder() {
  // Room for the longest path the system names: it may lie in a deep folder.
  std::wstring folder(32768, L'\0');
  folder.resize(GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size())));
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

void AppendUtf8Line(const std::wstring& file, const std::wstring& line) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();
  std::ofstream out(file.c_str(), std::ios::binary | std::ios::app);
  out << utf8 << '\n';
}

std::string BehaviourOf(const std::wstring& encoder) {
  std::ifstream in((OwnFolder() + L"encoder_behaviour.txt").c_str());
  const std::string wanted(encoder.begin(), encoder.end());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(wanted + "=", 0) == 0) return line.substr(wanted.size() + 1);
  }
  return {};
}

}  // namespace

int wmain() {
  AppendUtf8Line(OwnFolder() + L"encoder_calls.txt", GetCommandLineW());
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring encoder;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::wstring(argv[i]) == L"-c:v") encoder = argv[i + 1];
  const std::wstring output = argc > 1 ? argv[argc - 1] : L"";
  LocalFree(argv);

  std::string behaviour = BehaviourOf(encoder);
  if (behaviour == "hangs") {
    for (;;) Sleep(INFINITE);
  }
  if (behaviour.rfind("fails:", 0) == 0) {
    const std::string text = behaviour.substr(6) + "\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return 1;
  }
  if (behaviour.rfind("slow:", 0) == 0) {
    Sleep(static_cast<DWORD>(std::stoul(behaviour.substr(5))));
    behaviour = "works";
  }
  if (behaviour.empty() || output.empty()) return 1;
  std::ofstream out(output.c_str(), std::ios::binary | std::ios::trunc);
  if (behaviour == "works") out << "not really a video";
  return 0;
}

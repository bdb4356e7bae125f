/*
 * Converts a line to UTF-8 and appends it to the log. An empty path switches logging off, and a
 * file that cannot be opened or written is passed over silently, so the caller carries on either
 * way.
 */
#include "run_log.h"

#include <windows.h>

#include "capture_command.h"
#include "unique_handle.h"

namespace unreal_standin {

RunLog::RunLog(const std::wstring& path) : path_(path.empty() ? path : FullPath(path)) {}

void RunLog::Write(const std::wstring& line) const {
  if (path_.empty()) return;
  const std::wstring text = line + L"\r\n";
  // This first call only measures. The length is passed explicitly, so no terminator is counted or
  // written.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(std::size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), bytes, nullptr, nullptr);
  UniqueHandle file(CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file) WriteFile(file.get(), utf8.data(), DWORD(utf8.size()), &written, nullptr);
}

}  // namespace unreal_standin

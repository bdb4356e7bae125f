#include "ui/batch_text_file.h"

#include <windows.h>

#include "base/local_time.h"
#include "base/unique_handle.h"
#include "base/utf8_text.h"
#include "transcode/output_names.h"

namespace tavi::ui {

namespace {

// Far more batches ending in one second than there are; the bound keeps a
// folder that refuses every name from holding up the window.
constexpr int kNameAttempts = 100;

// With a byte order mark and CR LF, as every Windows editor reads it.
std::string FileBytes(const std::wstring& text) {
  std::wstring lines;
  for (const wchar_t c : text) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  return "\xEF\xBB\xBF" + EncodeUtf8(lines) + "\r\n";
}

}  // namespace

std::optional<std::wstring> WriteBatchTextFile(const std::wstring& transcodeDir, const std::wstring& text) {
  const CalendarTime now = LocalNow();
  const std::string bytes = FileBytes(text);
  for (int number = 1; number <= kNameAttempts; ++number) {
    const std::wstring path = transcodeDir + L"\\" + BatchTextFileName(now, number);
    bool whole = false;
    {
      const UniqueHandle file(
          CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Taken by a file, or by a folder (which answers "access denied").
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) continue;
        return std::nullopt;
      }
      DWORD written = 0;
      whole = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    }
    if (whole) return path;
    DeleteFileW(path.c_str());  // this call made it: half a text is no use to anyone
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tavi::ui

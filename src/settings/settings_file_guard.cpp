#include "settings/settings_file_guard.h"

#include <windows.h>

#include "base/app_error.h"
#include "base/system_error_text.h"
#include "base/unique_handle.h"

namespace tavi {

namespace {

// Far more than anyone keeps beside one settings file.
constexpr int kSetAsideAttempts = 10000;

}  // namespace

SettingsFileState StateOfSettingsFile(const std::wstring& path) {
  const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return SettingsFileState::kReadable;
  const UniqueHandle file(opened);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return SettingsFileState::kReadable;
  const auto bytes = static_cast<std::uint64_t>(size.QuadPart);
  if (bytes > kLargestSettingsFileBytes) return ClassifySettingsFile(bytes, {});
  std::string content(static_cast<std::size_t>(bytes), '\0');
  DWORD read = 0;
  if (!content.empty() && !ReadFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr))
    return SettingsFileState::kReadable;
  content.resize(read);
  return ClassifySettingsFile(bytes, content);
}

std::wstring SetAsideUnreadableSettings(const std::wstring& path) {
  const SettingsFileState state = StateOfSettingsFile(path);
  if (state == SettingsFileState::kReadable) return {};
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
    const std::wstring keptAs = SetAsideName(path, attempt);
    // No replacing flag: a name that is taken, by a file or a folder, fails
    // and the next one is tried.
    if (MoveFileExW(path.c_str(), keptAs.c_str(), 0)) return SetAsideNotice(path, keptAs, state);
    error = GetLastError();
    // A folder of that name may be refused as access denied instead.
    if (GetFileAttributesW(keptAs.c_str()) == INVALID_FILE_ATTRIBUTES) break;
  }
  throw AppError(L"The settings file " + path + L" cannot be read and could not be set aside: " +
                 SystemErrorReason(error));
}

void RequireReadableSettings(const std::wstring& path) {
  const SettingsFileState state = StateOfSettingsFile(path);
  if (state != SettingsFileState::kReadable) throw AppError(LeftAloneReason(path, state));
}

}  // namespace tavi

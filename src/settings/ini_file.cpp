#include "settings/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "base/app_error.h"
#include "base/short_path.h"
#include "settings/ini_values.h"

namespace tavi {

namespace {

constexpr DWORD kValueBufferSize = 2048;

// Handed to the platform as the default so that a missing key can be told from
// a key with an empty value (both would otherwise come back as the same text
// when the caller's default is empty). No INI line can hold control characters
// like these by accident, and the platform trims only blanks from a default.
constexpr const wchar_t* kMissingSentinel = L"\x01\x02tavi-missing\x02\x01";

}  // namespace

IniFile::IniFile(std::wstring path) : path_(std::move(path)) {}

std::wstring IniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& defaultValue) const {
  std::wstring buffer(kValueBufferSize, L'\0');
  const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissingSentinel, buffer.data(),
                                                kValueBufferSize, PathWithinMaxPath(path_).c_str());
  buffer.resize(std::min<DWORD>(length, kValueBufferSize - 1));
  if (buffer == kMissingSentinel) return defaultValue;
  return buffer;
}

int IniFile::ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const {
  return IniIntegerOr(ReadString(section, key, std::wstring()), defaultValue);
}

bool IniFile::ReadBool(const std::wstring& section, const std::wstring& key, bool defaultValue) const {
  return IniBoolOr(ReadString(section, key, std::wstring()), defaultValue);
}

void IniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const {
  if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), PathWithinMaxPath(path_).c_str())) {
    throw AppError(L"Unable to write to " + path_);
  }
}

void IniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) const {
  WriteString(section, key, FormatIniInteger(value));
}

void IniFile::WriteBool(const std::wstring& section, const std::wstring& key, bool value) const {
  WriteString(section, key, FormatIniBool(value));
}

}  // namespace tavi

#pragma once
// One INI file, read and written through the platform's private-profile
// functions. Nothing stays open between calls: every read or write opens the
// file and is done with it when it returns.
#include <string>

namespace tavi {

class IniFile {
 public:
  explicit IniFile(std::wstring path);

  // A missing file, section or key gives `defaultValue`; a key present with an
  // empty value gives the empty text. At most 2047 characters of a value are
  // seen; the platform drops blanks around it and one pair of enclosing quotes.
  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) const;
  // Missing, empty or unreadable values give `defaultValue` (see ini_values.h).
  int ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const;
  bool ReadBool(const std::wstring& section, const std::wstring& key, bool defaultValue) const;

  // Creates the file (not its folder), the section and the key as needed.
  // Throws AppError "Unable to write to <path>" when the platform refuses.
  void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const;
  void WriteInteger(const std::wstring& section, const std::wstring& key, int value) const;
  void WriteBool(const std::wstring& section, const std::wstring& key, bool value) const;

 private:
  std::wstring path_;
};

}  // namespace tavi

#pragma once
// Whether a settings file can be read as the text it should be. The
// platform's profile reader takes any bytes and reads a large file slowly
// (minutes for a garbled one of a few megabytes; under Wine, a valid one of
// 1 MB without the program's keys took 8 s to load, since every key written
// back rewrites the whole file), so a file that is not text, or far larger
// than any settings file the program writes (about 2 KB), is never handed to it.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavi {

inline constexpr std::uint64_t kLargestSettingsFileBytes = 64 * 1024;

enum class SettingsFileState { kReadable, kTooLarge, kNotText };

// `size` is the file's size; `bytes` its content (not looked at when the size
// is too large). Text is 8-bit text in the system code page or UTF-8, or
// UTF-16 after its byte-order mark. It is not text when it holds more than a
// few characters that no editor writes into a text: zero characters, control
// characters other than tab, line feed, form feed and carriage return, and
// after a byte-order mark, sequences that are not valid in its encoding.
SettingsFileState ClassifySettingsFile(std::uint64_t size, std::string_view bytes);

// Where an unreadable settings file is kept: "<path>.unreadable" for the
// first try, then "<path> (2).unreadable", "<path> (3).unreadable", ...
std::wstring SetAsideName(const std::wstring& path, int attempt);

// The box shown once an unreadable settings file has been set aside.
std::wstring SetAsideNotice(const std::wstring& path, const std::wstring& keptAs, SettingsFileState state);

// Why a settings file that belongs to the user (the emulator's) is neither
// read nor written.
std::wstring LeftAloneReason(const std::wstring& path, SettingsFileState state);

}  // namespace tavi

// Which settings files are handed to the profile reader, and where the others are kept.
#include "settings/settings_file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tavi::ClassifySettingsFile;
using tavi::SettingsFileState;

// Size and bytes agree here; the size limit test calls ClassifySettingsFile itself to let them
// differ.
SettingsFileState Classify(const std::string& bytes) { return ClassifySettingsFile(bytes.size(), bytes); }

// A piece with zero bytes must come as a std::string built with a length, because a plain literal
// would end at its first zero.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// UTF-16 little-endian with its byte-order mark, from plain ASCII.
std::string Utf16(const std::string& ascii, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // The braces build a two-character string from a list, so the zero byte is kept. Only ASCII
  // fits, as the high byte is always written as zero.
  for (const char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

struct TextCase {
  const char* name;
  std::string bytes;
  SettingsFileState expected;
};

TEST(SettingsFileText, TellsTextFromWhatIsNot) {
  // These 44 bytes include a tab and a form feed, so both count as text.
  const std::string ini = "[RESOLUTION]\r\ncapture=8\r\n[GENERAL]\tmusic=1\n\f";
  // Eight zero bytes after the INI text are tolerated and nine are not. Without its mark the
  // UTF-16 text is judged as single bytes and shows 44 zeros. The lone surrogates are nine 0xDC00
  // units with no high half before them, and the overlong forms spell a slash in two and three
  // bytes where one is enough.
  const TextCase cases[] = {
      {"empty", "", SettingsFileState::kReadable},
      {"plain INI", ini, SettingsFileState::kReadable},
      {"code page letters", "[AY]\r\nName=Caf\xE9 \x80\xFF\r\n", SettingsFileState::kReadable},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[AY]\r\nName=\xD0\x9A\xE4\xB8\xAD\xF0\x9F\x98\x80\r\n",
       SettingsFileState::kReadable},
      {"UTF-16", Utf16(ini), SettingsFileState::kReadable},
      {"UTF-16 big-endian", Utf16(ini, /*bigEndian=*/true), SettingsFileState::kReadable},
      {"UTF-16 with a letter pair", Utf16(ini) + "\x3D\xD8\x00\xDE", SettingsFileState::kReadable},
      {"a few stray zeros", ini + Repeat(std::string(1, '\0'), 8), SettingsFileState::kReadable},
      {"zeros", ini + Repeat(std::string(1, '\0'), 9), SettingsFileState::kNotText},
      {"control characters", ini + Repeat("\x01\x1B", 5), SettingsFileState::kNotText},
      {"UTF-16 without its mark", Utf16(ini).substr(2), SettingsFileState::kNotText},
      {"UTF-16 of an odd length", Utf16(ini) + "x", SettingsFileState::kNotText},
      {"UTF-16 with lone surrogates", Utf16(ini) + Repeat(std::string("\x00\xDC", 2), 9), SettingsFileState::kNotText},
      {"UTF-8 mark with broken sequences", "\xEF\xBB\xBF" + ini + Repeat("\xC3(\xE2\x82", 5),
       SettingsFileState::kNotText},
      {"UTF-8 mark with overlong forms", "\xEF\xBB\xBF" + Repeat("\xC0\xAF\xE0\x80\xAF", 5), SettingsFileState::kNotText},
      {"a picture", "\x89PNG\r\n\x1A\n" + Repeat(std::string("\0\0\0\rIHDR", 9), 4), SettingsFileState::kNotText},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Classify(c.bytes), c.expected) << c.name;
}

TEST(SettingsFileText, AFileOver64KilobytesIsNotReadWhateverItHolds) {
  // The piece is 20 bytes long, so 65536 / 20 + 1 = 3277 copies make 65540 bytes, enough for both
  // cuts below.
  const std::string text = Repeat("[GENERAL]\r\nmusic=1\r\n", 64 * 1024 / 20 + 1);
  EXPECT_EQ(ClassifySettingsFile(64 * 1024, text.substr(0, 64 * 1024)), SettingsFileState::kReadable);
  EXPECT_EQ(ClassifySettingsFile(64 * 1024 + 1, text.substr(0, 64 * 1024 + 1)), SettingsFileState::kTooLarge);
  // The size alone decides, so a huge file can be refused without its content. The ull suffix
  // keeps the product from overflowing int.
  EXPECT_EQ(ClassifySettingsFile(10ull * 1024 * 1024 * 1024, ""), SettingsFileState::kTooLarge);
}

TEST(SettingsFileText, SetAsideNamesKeepTheFileNameAndCountOn) {
  // The first name has no number; from 2 on it stands in brackets between the full file name and
  // the suffix.
  EXPECT_EQ(tavi::SetAsideName(L"D:\\Tavi\\tavimorunder.ini", 1), L"D:\\Tavi\\tavimorunder.ini.unreadable");
  EXPECT_EQ(tavi::SetAsideName(L"D:\\Tavi\\tavimorunder.ini", 2), L"D:\\Tavi\\tavimorunder.ini (2).unreadable");
  EXPECT_EQ(tavi::SetAsideName(L"D:\\Tavi\\tavimorunder.ini", 12), L"D:\\Tavi\\tavimorunder.ini (12).unreadable");
}

}  // namespace

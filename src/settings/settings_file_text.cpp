#include "settings/settings_file_text.h"

namespace tavi {

namespace {

// A stray character or two (a NUL an editor left at the end, a pasted
// control character) does not make a settings file unreadable.
constexpr int kFewOddCharacters = 8;

bool IsOddCharacter(std::uint32_t c) {
  if (c == L'\t' || c == L'\n' || c == L'\f' || c == L'\r') return false;
  return c < 0x20 || c == 0x7F;
}

// The length of the valid UTF-8 sequence at the start of `bytes` (which is
// not empty and starts with a byte from 0x80 on), or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) return 0;
  return length;
}

// Counts odd characters of 8-bit text; with `utf8`, every byte that is not
// part of a valid UTF-8 sequence counts too.
int OddCharactersOf8Bit(std::string_view bytes, bool utf8) {
  int odd = 0;
  for (std::size_t i = 0; i < bytes.size() && odd <= kFewOddCharacters;) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    if (utf8 && byte >= 0x80) {
      length = Utf8SequenceLength(bytes.substr(i));
      if (length == 0) {
        ++odd;
        length = 1;
      }
    } else if (IsOddCharacter(byte)) {
      ++odd;
    }
    i += length;
  }
  return odd;
}

int OddCharactersOfUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return kFewOddCharacters + 1;
  int odd = 0;
  bool expectLow = false;
  for (std::size_t i = 0; i + 1 < bytes.size() && odd <= kFewOddCharacters; i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const std::uint32_t unit = bigEndian ? (first << 8 | second) : (second << 8 | first);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (expectLow != low || IsOddCharacter(unit)) ++odd;
    expectLow = high;
  }
  if (expectLow) ++odd;
  return odd;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

}  // namespace

SettingsFileState ClassifySettingsFile(std::uint64_t size, std::string_view bytes) {
  if (size > kLargestSettingsFileBytes) return SettingsFileState::kTooLarge;
  int odd = 0;
  if (StartsWith(bytes, "\xFF\xFE")) {
    odd = OddCharactersOfUtf16(bytes.substr(2), /*bigEndian=*/false);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    odd = OddCharactersOfUtf16(bytes.substr(2), /*bigEndian=*/true);
  } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    odd = OddCharactersOf8Bit(bytes.substr(3), /*utf8=*/true);
  } else {
    // The system code page gives every byte from 0x80 on some letter.
    odd = OddCharactersOf8Bit(bytes, /*utf8=*/false);
  }
  return odd > kFewOddCharacters ? SettingsFileState::kNotText : SettingsFileState::kReadable;
}

std::wstring SetAsideName(const std::wstring& path, int attempt) {
  const std::wstring number = attempt <= 1 ? L"" : L" (" + std::to_wstring(attempt) + L")";
  return path + number + L".unreadable";
}

namespace {

std::wstring WhyUnreadable(SettingsFileState state) {
  return state == SettingsFileState::kTooLarge ? L"is larger than 64 KB" : L"is not a text file";
}

}  // namespace

std::wstring SetAsideNotice(const std::wstring& path, const std::wstring& keptAs, SettingsFileState state) {
  return L"The settings file " + path + L" " + WhyUnreadable(state) + L". It was kept as " + keptAs +
         L", and the default settings were written to a new " + path + L".";
}

std::wstring LeftAloneReason(const std::wstring& path, SettingsFileState state) {
  return L"The emulator's settings file " + path + L" " + WhyUnreadable(state) +
         L": it was neither read nor written";
}

}  // namespace tavi

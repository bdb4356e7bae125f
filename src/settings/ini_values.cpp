/*
 * Reads and writes the integers and Booleans of INI values. ParseIniInteger strips blanks, sign
 * and prefix in that order, leaves the digits to ParseMagnitude, then applies sign and range.
 * Booleans go through the same integer path, and what the formatters write reads back as the same
 * value.
 */
#include "settings/ini_values.h"

#include <cstdint>

namespace tavi {

namespace {

// A digit too large for the base is refused too: "a" is 10, which base 16 takes and base 10 turns
// into -1.
int DigitValue(wchar_t c, int base) {
  int value = -1;
  if (c >= L'0' && c <= L'9') value = c - L'0';
  else if (c >= L'a' && c <= L'f') value = c - L'a' + 10;
  else if (c >= L'A' && c <= L'F') value = c - L'A' + 10;
  return value < base ? value : -1;
}

// The magnitude of an unsigned digit run, or nullopt when the run is empty,
// holds anything but digits or exceeds 32 bits.
std::optional<std::uint32_t> ParseMagnitude(std::wstring_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const wchar_t c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit value cannot wrap: at most 4294967295 is carried
    // into the next multiplication.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<int> ParseIniInteger(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);

  bool negative = false;
  bool hasSign = false;
  if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
    negative = text.front() == L'-';
    hasSign = true;
    text.remove_prefix(1);
  }

  int base = 10;
  if (text.starts_with(L"0x") || text.starts_with(L"0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with(L"$")) {
    base = 16;
    text.remove_prefix(1);
  }

  const std::optional<std::uint32_t> magnitude = ParseMagnitude(text, base);
  if (!magnitude) return std::nullopt;

  if (base == 16 && !hasSign) return static_cast<int>(*magnitude);  // the bit pattern
  // Widened before negating, because the magnitude of -2147483648 does not fit an int.
  const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

int IniIntegerOr(std::wstring_view text, int defaultValue) {
  return ParseIniInteger(text).value_or(defaultValue);
}

bool IniBoolOr(std::wstring_view text, bool defaultValue) {
  return IniIntegerOr(text, defaultValue ? 1 : 0) != 0;
}

std::wstring FormatIniInteger(int value) { return std::to_wstring(value); }

std::wstring FormatIniBool(bool value) { return value ? L"1" : L"0"; }

}  // namespace tavi

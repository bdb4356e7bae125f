#pragma once
// How integers and Booleans are spelled in the INI files. Values the user
// typed by hand must never break a load: whatever cannot be read as a number
// falls back to the caller's default.
#include <optional>
#include <string>
#include <string_view>

namespace tavi {

// Reads a signed 32-bit whole number.
//
// Accepted: leading blanks (space, tab), then an optional "+" or "-", then
// either decimal digits or a hexadecimal prefix ("0x", "0X" or "$") followed by
// hexadecimal digits of either case. Nothing may follow the digits; leading
// zeros are fine. Anything else, an empty text and a bare prefix give nullopt.
//
// Range:
// - decimal must lie within -2147483648 ... 2147483647;
// - unsigned hexadecimal may use all 32 bits and is taken as the bit pattern,
//   so "0xFFFFFFFF" is -1 and "$80000000" is -2147483648: a 32-bit value
//   written in hexadecimal by hand reads back as the same bits;
// - hexadecimal with a sign is a magnitude, so it must fit like a decimal
//   ("-0x10" is -16, "-$80000000" is -2147483648, "-0xFFFFFFFF" and
//   "+0x80000000" are out of range). The sign stands before the prefix only.
// Values beyond that give nullopt.
std::optional<int> ParseIniInteger(std::wstring_view text);

int IniIntegerOr(std::wstring_view text, int defaultValue);

// A Boolean is an integer whose default is 1 or 0; any non-zero number is
// true. Words such as "true" or "yes" are not numbers and give the default.
bool IniBoolOr(std::wstring_view text, bool defaultValue);

// Signed decimal, no leading zeros, no blanks.
std::wstring FormatIniInteger(int value);
// "1" or "0".
std::wstring FormatIniBool(bool value);

}  // namespace tavi

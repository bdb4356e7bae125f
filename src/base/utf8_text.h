#pragma once
// Text from tools that print UTF-8.
#include <string_view>
#include <string>

namespace tavi {

// Decodes UTF-8 into the platform's wide text: UTF-16 with surrogate pairs
// where wchar_t has 16 bits, one unit per code point where it has 32. Each
// ill-formed part (a stray or truncated sequence, an overlong form, a
// surrogate, a value beyond U+10FFFF) becomes one U+FFFD, as Unicode
// recommends, and decoding goes on after it.
std::wstring DecodeUtf8(std::string_view bytes);

// Encodes wide text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

}  // namespace tavi

#include "base/utf8_text.h"

#include <gtest/gtest.h>

namespace {

using tavi::DecodeUtf8;

TEST(DecodeUtf8, WellFormedText) {
  EXPECT_EQ(DecodeUtf8("2.000000\r\n"), L"2.000000\r\n");
  EXPECT_EQ(DecodeUtf8("\xc3\xa9\xe2\x82\xac"), L"\u00e9\u20ac");
  // A character beyond the basic plane: a surrogate pair where wchar_t has 16 bits.
  const std::wstring emoji = DecodeUtf8("\xf0\x9f\x8e\xac");
  if constexpr (sizeof(wchar_t) == 2) {
    EXPECT_EQ(emoji, std::wstring({static_cast<wchar_t>(0xD83C), static_cast<wchar_t>(0xDFAC)}));
  } else {
    EXPECT_EQ(emoji, std::wstring(1, static_cast<wchar_t>(0x1F3AC)));
  }
}

TEST(DecodeUtf8, EachIllFormedPartBecomesOneReplacement) {
  const struct {
    const char* bytes;
    const wchar_t* text;
  } cases[] = {
      {"a\xffz", L"a\ufffdz"},              // never a UTF-8 byte
      {"a\x80z", L"a\ufffdz"},              // stray continuation
      {"a\xe2\x82z", L"a\ufffdz"},          // truncated sequence
      {"a\xe2\x82", L"a\ufffd"},            // truncated at the end
      {"\xc0\xaf", L"\ufffd\ufffd"},        // overlong "/"
      {"\xe0\x80\xaf", L"\ufffd\ufffd\ufffd"},
      {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},  // a surrogate
      {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.bytes;
}

}  // namespace

#include "settings/encoder_priority.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tavi::EncoderPriority;
using tavi::EncoderPriorityFrom;

TEST(EncoderPriority, OnlyNormalInAnyLetterCaseGivesNormal) {
  for (const wchar_t* text : {L"normal", L"NORMAL", L"Normal", L"  normal\t"})
    EXPECT_EQ(EncoderPriorityFrom(text), EncoderPriority::kNormal) << std::wstring(text).size();
}

TEST(EncoderPriority, AnythingElseGivesBelowNormal) {
  const std::wstring cases[] = {
      L"",              // missing or empty
      L"below normal",  // the default, spelled out
      L"high",
      L"realtime",
      L"normal2",
      L"norma",
      L"no rmal",
      L"\"normal\"",                  // quotes the settings file did not drop
      std::wstring(L"nor\0mal", 7),   // a zero inside
      L"\uFF4E\uFF4F\uFF52\uFF4D\uFF41\uFF4C",  // "normal" in full-width letters
      L"norm\u00e1l",
      L"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD",  // bytes the file could not decode
      std::wstring(2047, L'n'),
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(EncoderPriorityFrom(cases[i]), EncoderPriority::kBelowNormal) << "case " << i;
}

}  // namespace

/*
 * Checks how a duration printed by a probe becomes the FFmpeg arguments that fade picture and
 * sound out. The text loses its last two characters, is parsed strictly, cut to whole seconds and
 * lowered by one, and that start time goes into both fades. Text that is no acceptable number
 * raises an AppError quoting it. ParseStrictFloat, the parsing step, is also tested alone.
 */
#include "transcode/fade_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_error.h"

namespace {

using namespace tavi;

// The leading comma lets the fragment continue an existing video filter chain, and the labels [v]
// and [a] are what the two -map options pick up.
std::wstring Fragment(const std::wstring& n) {
  return L",fade=type=out:duration=1:start_time=" + n + L"[v];[0:a]afade=type=out:duration=1:start_time=" + n +
         L"[a] -map [v] -map [a]";
}

TEST(FadeFilter, WorkedExample) {
  // Spelled out in full and not through Fragment, so a slip in that helper can't hide here: 12.48
  // is cut to 12, and 12 - 1 = 11.
  EXPECT_EQ(FadeFilterFromProbeOutput("12.480000\r\n"),
            L",fade=type=out:duration=1:start_time=11[v];[0:a]afade=type=out:duration=1:start_time=11[a] "
            L"-map [v] -map [a]");
}

struct StartCase {
  const char* probe;
  const wchar_t* start;
};

class FadeStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(FadeStart, WholeSecondsMinusOne) {
  EXPECT_EQ(FadeFilterFromProbeOutput(GetParam().probe), Fragment(GetParam().start)) << GetParam().probe;
}

// The fraction is cut toward zero before one is taken off: -2.5 becomes -2, then -3, where
// rounding down would give -4. 1e-400 underflows to zero and is accepted. 9223372036854774784 is
// the largest double below 2^63, and its exact result shows that the subtraction is done on
// integers. "10\n" loses "0\n" and is read as 1.
INSTANTIATE_TEST_SUITE_P(
    Durations, FadeStart,
    ::testing::Values(StartCase{"0.480000\r\n", L"-1"}, StartCase{"0\r\n", L"-1"}, StartCase{"1.000000\r\n", L"0"},
                      StartCase{"1.999999\r\n", L"0"}, StartCase{"2.000000\r\n", L"1"},
                      // The accepted forms of the number.
                      StartCase{" 2.5 \r\n", L"1"}, StartCase{"1e1\r\n", L"9"}, StartCase{"+3\r\n", L"2"},
                      StartCase{".5\r\n", L"-1"}, StartCase{"5.\r\n", L"4"}, StartCase{"-0.5\r\n", L"-1"},
                      StartCase{"-2.5\r\n", L"-3"}, StartCase{"25E-1\r\n", L"1"}, StartCase{"1e+2\r\n", L"99"},
                      StartCase{"1e-400\r\n", L"-1"},
                      StartCase{"9223372036854774784\r\n", L"9223372036854774783"},
                      // Any two last characters go, not only a line end.
                      StartCase{"7.5xy", L"6"}, StartCase{"10\n", L"0"}));

struct ErrorCase {
  const char* probe;
  const wchar_t* message;
};

class FadeError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FadeError, NamesTheTextThatIsNoNumber) {
  try {
    // Any exception other than AppError passes the handler below and fails the test through
    // GoogleTest.
    FadeFilterFromProbeOutput(GetParam().probe);
    ADD_FAILURE() << "no error for " << GetParam().probe;
  } catch (const AppError& error) {
    EXPECT_EQ(error.message(), GetParam().message);
  }
}

// The message quotes the text after the two-character cut and untrimmed, so inputs of no or one
// character give empty quotes. Blanks around a number are accepted, a tab is not. 1e400 overflows
// and is refused, as are both 2^63 and -2^63. In the last case the bad byte turns into U+FFFD, and
// the literal is split so that the 1 isn't read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, FadeError,
    ::testing::Values(ErrorCase{"N/A\r\n", L"'N/A' is not a valid floating point value"},
                      ErrorCase{"", L"'' is not a valid floating point value"},
                      ErrorCase{"\n", L"'' is not a valid floating point value"},
                      ErrorCase{"1,5\r\n", L"'1,5' is not a valid floating point value"},
                      ErrorCase{".\r\n", L"'.' is not a valid floating point value"},
                      ErrorCase{"e5\r\n", L"'e5' is not a valid floating point value"},
                      ErrorCase{"1e\r\n", L"'1e' is not a valid floating point value"},
                      ErrorCase{"- 1\r\n", L"'- 1' is not a valid floating point value"},
                      ErrorCase{"1 000\r\n", L"'1 000' is not a valid floating point value"},
                      ErrorCase{"\t1\r\n", L"'\t1' is not a valid floating point value"},
                      ErrorCase{"0x10\r\n", L"'0x10' is not a valid floating point value"},
                      ErrorCase{"inf\r\n", L"'inf' is not a valid floating point value"},
                      ErrorCase{"nan\r\n", L"'nan' is not a valid floating point value"},
                      ErrorCase{"1e400\r\n", L"'1e400' is not a valid floating point value"},
                      ErrorCase{"9223372036854775808\r\n", L"'9223372036854775808' is not a valid floating point value"},
                      ErrorCase{"-9223372036854775808\r\n",
                                L"'-9223372036854775808' is not a valid floating point value"},
                      ErrorCase{"\xc3\xa9\xff" "1\r\n", L"'\u00e9\ufffd1' is not a valid floating point value"}));

// Failure here is an empty optional and not an exception. The range is that of a double, so 1E308
// passes although the filter takes no number that large.
TEST(ParseStrictFloat, ReadsTheValue) {
  EXPECT_DOUBLE_EQ(ParseStrictFloat(L"12.480000").value(), 12.48);
  EXPECT_DOUBLE_EQ(ParseStrictFloat(L"  -1.5e-1  ").value(), -0.15);
  EXPECT_DOUBLE_EQ(ParseStrictFloat(L"1E308").value(), 1e308);
  EXPECT_EQ(ParseStrictFloat(L"1e309"), std::nullopt);
  EXPECT_EQ(ParseStrictFloat(L"\u0661"), std::nullopt);  // a digit of another script
}

}  // namespace

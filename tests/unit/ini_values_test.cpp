/*
 * Pins down how settings text becomes integers and booleans and is written back. ParseIniInteger
 * is the base: tables of text and expected value cover decimal, hexadecimal, unreadable and too
 * large input, with an empty optional where no number can be read. IniIntegerOr and IniBoolOr must
 * give their default just then, and the formatters must write text the parser reads back.
 */
#include "settings/ini_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace tavi {
namespace {

struct IntegerCase {
  const wchar_t* text;
  std::optional<int> value;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the one that holds
// IntegerCase. Characters are narrowed one by one, which is enough for a label in test output.
void PrintTo(const IntegerCase& c, std::ostream* os) {
  const std::wstring text(c.text);
  *os << '"' << std::string(text.begin(), text.end()) << '"';
}

class ParseIniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIniIntegerTest, ReadsOnlyWholeNumbers) {
  EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().value);
}

// Leading blanks, a sign and leading zeros are accepted; the long row of zeros before 12 shows
// that the size of the value counts, not the number of digits.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseIniIntegerTest,
    ::testing::Values(IntegerCase{L"0", 0}, IntegerCase{L"8", 8}, IntegerCase{L"-5", -5}, IntegerCase{L"+7", 7},
                      IntegerCase{L"007", 7}, IntegerCase{L" 2", 2}, IntegerCase{L"\t 12", 12},
                      IntegerCase{L"2147483647", INT_MAX}, IntegerCase{L"-2147483648", INT_MIN},
                      IntegerCase{L"0000000000000000000012", 12}));

// The sign decides the range: bare 0xFFFFFFFF is taken as 32 bits and gives -1, while +0x80000000
// is the magnitude 2147483648, one above INT_MAX, and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseIniIntegerTest,
    ::testing::Values(IntegerCase{L"0x3", 3}, IntegerCase{L"0X1f", 31}, IntegerCase{L"$1F", 31},
                      IntegerCase{L" $a", 10}, IntegerCase{L"0x7FFFFFFF", INT_MAX},
                      // Unsigned: the 32-bit pattern.
                      IntegerCase{L"0xFFFFFFFF", -1}, IntegerCase{L"$80000000", INT_MIN},
                      IntegerCase{L"0x000000000010", 16},
                      // Signed: a magnitude before the prefix.
                      IntegerCase{L"-0x10", -16}, IntegerCase{L"-$10", -16}, IntegerCase{L"+$10", 16},
                      IntegerCase{L"-$80000000", INT_MIN}, IntegerCase{L"-0xFFFFFFFF", std::nullopt},
                      IntegerCase{L"+0x80000000", std::nullopt}));

// Blanks may lead but not follow, and a sign must stand directly before the prefix or the digits:
// -0x10 reads, 0x-10 and - 5 do not.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, ParseIniIntegerTest,
    ::testing::Values(IntegerCase{L"", std::nullopt}, IntegerCase{L"   ", std::nullopt},
                      IntegerCase{L"abc", std::nullopt}, IntegerCase{L"yes", std::nullopt},
                      IntegerCase{L"12abc", std::nullopt}, IntegerCase{L"2 ", std::nullopt},
                      IntegerCase{L"1.5", std::nullopt}, IntegerCase{L"0x", std::nullopt},
                      IntegerCase{L"$", std::nullopt}, IntegerCase{L"-", std::nullopt},
                      IntegerCase{L"+", std::nullopt}, IntegerCase{L"--5", std::nullopt},
                      IntegerCase{L"- 5", std::nullopt}, IntegerCase{L"0x-10", std::nullopt},
                      IntegerCase{L"$-10", std::nullopt}, IntegerCase{L"0xG", std::nullopt},
                      IntegerCase{L"x10", std::nullopt}, IntegerCase{L"10h", std::nullopt},
                      IntegerCase{L"$$10", std::nullopt},
                      // Full-width digits are not ASCII digits.
                      IntegerCase{L"\xFF11", std::nullopt}));

// Decimal text gets no bit-pattern reading: 4294967295 is refused although 0xFFFFFFFF, the same
// number, gives -1.
INSTANTIATE_TEST_SUITE_P(
    BeyondThirtyTwoBits, ParseIniIntegerTest,
    ::testing::Values(IntegerCase{L"2147483648", std::nullopt}, IntegerCase{L"-2147483649", std::nullopt},
                      IntegerCase{L"4294967295", std::nullopt}, IntegerCase{L"99999999999999999999", std::nullopt},
                      IntegerCase{L"0x100000000", std::nullopt}, IntegerCase{L"$1FFFFFFFF", std::nullopt}));

TEST(IniIntegerOrTest, FallsBackOnlyWhenUnreadable) {
  EXPECT_EQ(IniIntegerOr(L"abc", 3), 3);
  EXPECT_EQ(IniIntegerOr(L"", -4), -4);
  // A readable 0 must win over the default, so zero and "no number" have to stay apart.
  EXPECT_EQ(IniIntegerOr(L"0", 3), 0);
  EXPECT_EQ(IniIntegerOr(L"0x3", 0), 3);
}

struct BoolCase {
  const wchar_t* text;
  bool defaultValue;
  bool value;
};

class IniBoolOrTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(IniBoolOrTest, AnyNonZeroNumberIsTrueAndWordsGiveTheDefault) {
  EXPECT_EQ(IniBoolOr(GetParam().text, GetParam().defaultValue), GetParam().value);
}

// The last row is 2 to the power of 32: cut to 32 bits it would be 0 and read as false, so true
// shows that the default was used.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniBoolOrTest,
    ::testing::Values(BoolCase{L"1", false, true}, BoolCase{L"0", true, false}, BoolCase{L"2", false, true},
                      BoolCase{L"-1", false, true}, BoolCase{L"0x0", true, false}, BoolCase{L" 0", true, false},
                      BoolCase{L"yes", true, true}, BoolCase{L"yes", false, false}, BoolCase{L"true", false, false},
                      BoolCase{L"no", true, true}, BoolCase{L"", true, true}, BoolCase{L"", false, false},
                      BoolCase{L"4294967296", true, true}));

TEST(FormatIniTest, WritesPlainDecimalAndDigitBooleans) {
  EXPECT_EQ(FormatIniInteger(0), L"0");
  EXPECT_EQ(FormatIniInteger(12), L"12");
  EXPECT_EQ(FormatIniInteger(-1), L"-1");
  EXPECT_EQ(FormatIniInteger(INT_MIN), L"-2147483648");
  EXPECT_EQ(FormatIniBool(true), L"1");
  EXPECT_EQ(FormatIniBool(false), L"0");
}

TEST(FormatIniTest, WrittenIntegersReadBack) {
  // INT_MIN is the hard one, since its magnitude does not fit in an int.
  for (const int value : {INT_MIN, -1, 0, 1, 12, INT_MAX}) {
    EXPECT_EQ(ParseIniInteger(FormatIniInteger(value)), value);
  }
}

}  // namespace
}  // namespace tavi

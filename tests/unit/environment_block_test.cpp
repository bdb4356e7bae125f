/*
 * Checks the building of a Windows environment block that is a parent's entries plus one variable.
 * BuildEnvironmentBlock puts the new entry at its sorted place or over an older one of the same
 * name, and SplitEnvironmentBlock turns a block back into a list. The building tests read their
 * results through the splitter, so an error in the splitter can show up in them as well.
 */
#include "tools/environment_block.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Entries = std::vector<std::wstring>;

// The block as its list of entries, so a failure shows which entry is off.
Entries EntriesOf(const std::wstring& block) {
  EXPECT_GE(block.size(), 2u);
  // c_str() adds a NUL of its own, so a block one NUL short would still split correctly. Only this
  // look at the string itself shows that both are part of it.
  EXPECT_EQ(block.substr(block.size() - 2), std::wstring(2, L'\0')) << "block must end in two NULs";
  return tavi::SplitEnvironmentBlock(block.c_str());
}

struct Case {
  const char* what;
  Entries parent;
  std::wstring name, value;
  Entries expected;
};

class BuildEnvironmentBlockTest : public ::testing::TestWithParam<Case> {};

TEST_P(BuildEnvironmentBlockTest, GivesTheExpectedEntriesInOrder) {
  const Case& c = GetParam();
  EXPECT_EQ(EntriesOf(tavi::BuildEnvironmentBlock(c.parent, c.name, c.value)), c.expected) << c.what;
}

// Names are compared in upper case but written as given: "ab" is compared as "AB" and comes before
// "AC", yet the entry reads "ab=3". When a name is replaced, the new spelling wins. The drive
// entries keep Z before C, so they are not sorted among themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildEnvironmentBlockTest,
    ::testing::Values(
        Case{"empty parent", {}, L"FFREPORT", L"file=x", {L"FFREPORT=file=x"}},
        Case{"inserted at its place by name",
             {L"ALLUSERSPROFILE=C:\\P", L"PATH=C:\\W", L"windir=C:\\W"},
             L"FFREPORT", L"v",
             {L"ALLUSERSPROFILE=C:\\P", L"FFREPORT=v", L"PATH=C:\\W", L"windir=C:\\W"}},
        Case{"replaces a name in another letter case, once",
             {L"A=1", L"ffReport=old", L"Z=2"},
             L"FFREPORT", L"new",
             {L"A=1", L"FFREPORT=new", L"Z=2"}},
        // Upper-case order puts letters before '_' (0x5F); lower-case order would not.
        Case{"ordered by upper-case form", {L"A_B=1", L"AC=2"}, L"ab", L"3", {L"ab=3", L"AC=2", L"A_B=1"}},
        // By name: "A" sorts before "A!" although "A=" sorts after "A!".
        Case{"ordered by name, not by whole entry", {L"A!=1"}, L"A", L"2", {L"A=2", L"A!=1"}},
        Case{"hidden drive entries stay in front in their order",
             {L"=Z:=Z:\\tmp", L"=C:=C:\\", L"!odd=1", L"B=2"},
             L"A", L"x",
             {L"=Z:=Z:\\tmp", L"=C:=C:\\", L"!odd=1", L"A=x", L"B=2"}},
        Case{"a value may hold '=', quotes and blanks",
             {L"X=1"},
             L"FFREPORT", L"file='C:\\a b\\c=d.log'",
             {L"FFREPORT=file='C:\\a b\\c=d.log'", L"X=1"}},
        Case{"empty value is kept", {L"B=1"}, L"A", L"", {L"A=", L"B=1"}},
        Case{"Latin-1 letters match across case", {L"\u00E9T\u00C9=1"}, L"\u00C9T\u00E9", L"2", {L"\u00C9T\u00E9=2"}},
        Case{"empty parent entries are dropped", {L"", L"B=1"}, L"A", L"x", {L"A=x", L"B=1"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(BuildEnvironmentBlock, RefusesNamesAndValuesThatWouldBreakTheBlock) {
  // The length 3 is needed: without it the string would end at the NUL and be "A", a valid name. A
  // NUL inside would end the entry early, and a '=' would move the border between name and value.
  for (const std::wstring& name : {std::wstring(), std::wstring(L"A=B"), std::wstring(L"=C:"), std::wstring(L"A\0B", 3)}) {
    EXPECT_THROW(tavi::BuildEnvironmentBlock({}, name, L"v"), std::invalid_argument);
  }
  EXPECT_THROW(tavi::BuildEnvironmentBlock({}, L"A", std::wstring(L"x\0y", 3)), std::invalid_argument);
}

TEST(SplitEnvironmentBlock, ReadsEntriesUpToTheDoubleNul) {
  // The empty value of B is followed by two NULs, its own and the one that ends the block, so C is
  // never reached.
  const wchar_t block[] = L"=C:=C:\\\0A=1\0B=\0\0C=ignored\0";
  EXPECT_EQ(tavi::SplitEnvironmentBlock(block), (Entries{L"=C:=C:\\", L"A=1", L"B="}));
  EXPECT_TRUE(tavi::SplitEnvironmentBlock(L"").empty());
  EXPECT_TRUE(tavi::SplitEnvironmentBlock(nullptr).empty());
}

}  // namespace

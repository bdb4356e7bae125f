/*
 * Pins how a program title is derived from a module path: the folder goes, the name ends at its
 * first dot, the first letter keeps its case and the rest passes through the caller's lower-casing
 * function.
 */
#include "app/app_title.h"

#include <gtest/gtest.h>

#include <cwctype>

namespace {

wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }

struct TitleCase {
  const wchar_t* path;
  const wchar_t* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, DerivesTitleFromModulePath) {
  EXPECT_EQ(tavi::ApplicationTitleFromPath(GetParam().path, Lower), GetParam().title);
}

// The dot in "dotted.dir" belongs to the folder and cuts nothing, while ".hidden.exe" starts with
// its dot and leaves an empty title.
INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    ::testing::Values(TitleCase{L"C:\\Tools\\TAVIMORUNDER.EXE", L"Tavimorunder"},
                      TitleCase{L"C:\\Tools\\Tavimorunder.exe", L"Tavimorunder"},
                      TitleCase{L"C:\\Tools\\tavimorunder.exe", L"tavimorunder"},
                      TitleCase{L"D:\\x\\Front.Beta.exe", L"Front"},
                      TitleCase{L"D:\\dotted.dir\\Tavimorunder2.exe", L"Tavimorunder2"},
                      TitleCase{L"D:\\x\\.hidden.exe", L""},
                      TitleCase{L"NoFolder.exe", L"Nofolder"},
                      TitleCase{L"C:\\x\\Q", L"Q"}));

}  // namespace

// The helpers every layer shares: the file name time stamp and the executable's folder.
#include <gtest/gtest.h>

#include "base/calendar_time.h"
#include "base/executable_folder.h"

namespace {

using namespace tavi;

TEST(FileNameTimeStamp, PadsEveryFieldWhateverTheLocale) {
  EXPECT_EQ(FileNameTimeStamp({2024, 3, 5, 14, 7, 9, 999}), L"05.03.2024_14-07-09");
  EXPECT_EQ(FileNameTimeStamp({2023, 12, 31, 0, 0, 0, 0}), L"31.12.2023_00-00-00");
  EXPECT_EQ(FileNameTimeStamp({2107, 10, 1, 23, 59, 58, 0}), L"01.10.2107_23-59-58");
}

TEST(ExecutableFolder, KeepsTheLastBackslash) {
  EXPECT_EQ(ExecutableFolder(L"C:\\Program Files\\Tavi\\Tavimorunder.exe"), L"C:\\Program Files\\Tavi\\");
  EXPECT_EQ(ExecutableFolder(L"C:\\Tavimorunder.exe"), L"C:\\");
  EXPECT_EQ(ExecutableFolder(L"Tavimorunder.exe"), L"");
}

}  // namespace

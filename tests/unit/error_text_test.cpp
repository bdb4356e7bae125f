#include "ui/error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxText, AddsFullStopOnlyAfterCharactersSortingAfterIt) {
  EXPECT_EQ(tavi::ErrorBoxText(L"Invalid argument to date encode"), L"Invalid argument to date encode.");
  EXPECT_EQ(tavi::ErrorBoxText(L"Could not execute command line!"), L"Could not execute command line!");
  EXPECT_EQ(tavi::ErrorBoxText(L"Done."), L"Done.");
  EXPECT_EQ(tavi::ErrorBoxText(L"trailing blank "), L"trailing blank ");
  EXPECT_EQ(tavi::ErrorBoxText(L"ends in a dash-"), L"ends in a dash-");
  EXPECT_EQ(tavi::ErrorBoxText(L"ends in a slash/"), L"ends in a slash/.");
  EXPECT_EQ(tavi::ErrorBoxText(L"'' is not a valid floating point value"),
            L"'' is not a valid floating point value.");
  EXPECT_EQ(tavi::ErrorBoxText(L""), L"");
}

}  // namespace

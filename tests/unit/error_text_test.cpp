/*
 * Checks the text an error box shows: CurrentErrorMessage turns the exception being handled into a
 * wide string, and ErrorBoxText closes a message with a full stop where one is wanted.
 */
#include "ui/error_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/app_error.h"

namespace {

// The last character's code decides: '/' is 0x2F, just above '.' at 0x2E, and gets a stop, while
// '-' at 0x2D, '!' and the blank lie below and get none.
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

TEST(CurrentErrorMessage, TellsTheMessageOfEachKindOfException) {
  const auto messageOf = [](const std::function<void()>& fail) {
    try {
      fail();
    } catch (...) {
      // The call takes no exception, so it must be made while the handler is still active.
      return tavi::CurrentErrorMessage();
    }
    return std::wstring(L"nothing thrown");
  };
  EXPECT_EQ(messageOf([] { throw tavi::AppError(L"Could not execute command line!"); }),
            L"Could not execute command line!");
  // The narrow text is read as UTF-8: the bytes C3 A4 become one letter.
  EXPECT_EQ(messageOf([] { throw std::runtime_error("Datei \xC3\xA4 fehlt"); }), L"Datei \u00E4 fehlt");
  EXPECT_EQ(messageOf([] { throw 42; }), L"Unexpected error");
}

}  // namespace

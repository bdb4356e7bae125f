// The helpers every layer shares: the file name time stamp, the executable's
// folder and texts the system writes into a buffer.
#include <gtest/gtest.h>

#include "base/calendar_time.h"
#include "base/executable_folder.h"
#include "base/text_of_any_length.h"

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

// The system's two ways of saying a buffer is too small: the capacity it
// needs (with room for the terminating zero), or a text cut to fit.
enum class TooSmall { kTellsTheSize, kCutsShort };

std::uint32_t SystemFill(const std::wstring& text, TooSmall style, wchar_t* buffer, std::uint32_t capacity) {
  if (text.size() < capacity) {
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return static_cast<std::uint32_t>(text.size());
  }
  if (style == TooSmall::kTellsTheSize) return static_cast<std::uint32_t>(text.size() + 1);
  text.copy(buffer, capacity);  // cut short, and without its zero
  return capacity;
}

TEST(TextOfAnyLength, ReadsTextsOfEveryLengthInBothStyles) {
  for (const TooSmall style : {TooSmall::kTellsTheSize, TooSmall::kCutsShort}) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{259}, std::size_t{260},
                                     std::size_t{261}, std::size_t{700}, std::size_t{40000}}) {
      SCOPED_TRACE(length);
      const std::wstring path(length, L'p');
      int calls = 0;
      const std::wstring read = TextOfAnyLength([&](wchar_t* buffer, std::uint32_t capacity) {
        ++calls;
        return path.empty() ? 0u : SystemFill(path, style, buffer, capacity);
      });
      EXPECT_EQ(read, path);
      EXPECT_LE(calls, 10);
    }
  }
}

TEST(TextOfAnyLength, ACallThatAlwaysWantsMoreGivesNothing) {
  EXPECT_EQ(TextOfAnyLength([](wchar_t*, std::uint32_t capacity) { return capacity; }), L"");
}

}  // namespace

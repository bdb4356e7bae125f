/*
 * Checks how a job's file names are derived from a captured clip: its stem, its capture time, an
 * optional number and the elapsed time. The time first passes through the packed file date, or
 * stays exact to the second outside that form's years. OutputBase joins folder, stem and time; the
 * numbered, encoded and final names extend that base. The length tests measure the longest of
 * these paths against the 259 characters the tools can open.
 */
#include "transcode/output_names.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/utf8_text.h"

namespace {

using namespace tavi;

TEST(EntryName, SplitsAtTheLastDot) {
  // The dot belongs to the extension, so stem and extension joined give the entry back. A name
  // that starts with its only dot has an empty stem.
  const struct {
    const wchar_t* entry;
    const wchar_t* stem;
    const wchar_t* extension;
  } cases[] = {
      {L"clip.mp4", L"clip", L".mp4"},
      {L"clip.part2.mp4", L"clip.part2", L".mp4"},
      {L"my clip's 100%.AVI", L"my clip's 100%", L".AVI"},
      {L"noextension", L"noextension", L""},
      {L"trailing.", L"trailing", L"."},
      {L".mp4", L"", L".mp4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileStem(c.entry), c.stem) << c.entry;
    EXPECT_EQ(FileExtension(c.entry), c.extension) << c.entry;
  }
}

TEST(EntryName, DeviceNamesAreThoseWindowsOpensAsDevices) {
  // Windows looks only at the part before the first dot, ignoring case and trailing blanks, and
  // takes a superscript digit as a port number too.
  for (const wchar_t* device : {L"nul.mp4", L"NUL", L"con.mp4", L"Aux.avi", L"prn.tar.mp4", L"nul .mp4", L"COM1.mp4",
                                L"lpt9.mp4", L"com0.mp4", L"COM\u00B9.mp4"})
    EXPECT_TRUE(IsDeviceName(device)) << EncodeUtf8(device);
  // A port name needs exactly one digit after com or lpt, so com10, lpt and comA are ordinary
  // files.
  for (const wchar_t* file : {L"null.mp4", L"nul_1.mp4", L"console.mp4", L"com10.mp4", L"lpt.mp4", L"my nul.mp4",
                              L"x.nul", L"comA.mp4", L""})
    EXPECT_FALSE(IsDeviceName(file)) << EncodeUtf8(file);
}

TEST(PackedFileDateTime, KeepsTwoSecondSteps) {
  // The packed form counts seconds in steps of two: 9 / 2 = 4, and 4 * 2 = 8. Milliseconds are
  // dropped, so 59.999 becomes 58 and never carries into the next minute.
  EXPECT_EQ(PackedFileDateTime({2023, 4, 7, 14, 5, 9, 731}), (CalendarTime{2023, 4, 7, 14, 5, 8, 0}));
  EXPECT_EQ(PackedFileDateTime({2023, 4, 7, 14, 5, 8, 0}), (CalendarTime{2023, 4, 7, 14, 5, 8, 0}));
  EXPECT_EQ(PackedFileDateTime({2024, 2, 29, 23, 59, 59, 999}), (CalendarTime{2024, 2, 29, 23, 59, 58, 0}));
  EXPECT_EQ(PackedFileDateTime({1980, 1, 1, 0, 0, 1, 0}), (CalendarTime{1980, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(PackedFileDateTime({2107, 12, 31, 23, 59, 59, 0}), (CalendarTime{2107, 12, 31, 23, 59, 58, 0}));
}

TEST(PackedFileDateTime, NoDateOutsideWhatThePackedFormHolds) {
  // The packed year runs from 1980 to 2107. The second row has years within it but impossible
  // dates or hours, such as 29 February in a common year.
  const CalendarTime outside[] = {
      {1979, 12, 31, 23, 59, 59, 0}, {2108, 1, 1, 0, 0, 0, 0}, {1601, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
      {2023, 2, 29, 12, 0, 0, 0},    {2023, 13, 1, 0, 0, 0, 0}, {2023, 4, 31, 0, 0, 0, 0}, {2023, 4, 7, 24, 0, 0, 0},
  };
  for (const auto& t : outside) EXPECT_EQ(PackedFileDateTime(t), std::nullopt) << t.year << "-" << t.month << "-" << t.day;
}

// In the packed date's years the names keep its even seconds, as they always
// have; outside them they carry the local time to the second.
TEST(CaptureTimeForNames, PackedWhereThePackedDateHoldsItElseToTheSecond) {
  // The year decides: 59 seconds become 58 in 2107 but stay 59 in 1979. Milliseconds are cleared
  // on both ways.
  const struct {
    CalendarTime written, named;
  } cases[] = {
      {{2023, 4, 7, 14, 5, 9, 731}, {2023, 4, 7, 14, 5, 8, 0}},
      {{2107, 12, 31, 23, 59, 59, 0}, {2107, 12, 31, 23, 59, 58, 0}},
      {{1979, 12, 31, 23, 59, 59, 999}, {1979, 12, 31, 23, 59, 59, 0}},
      {{2110, 1, 1, 0, 0, 0, 0}, {2110, 1, 1, 0, 0, 0, 0}},
      {{2108, 1, 1, 0, 0, 1, 250}, {2108, 1, 1, 0, 0, 1, 0}},
      {{1601, 1, 1, 0, 0, 0, 0}, {1601, 1, 1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptureTimeForNames(c.written), c.named) << c.written.year;
  EXPECT_EQ(OutputBase(L"C:\\T", L"old.mp4", CaptureTimeForNames({1979, 12, 31, 23, 59, 59, 0})),
            L"C:\\T\\old_31.12.1979_23-59-59");
}

TEST(OutputNames, NumberedBasesFollowTheFirst) {
  EXPECT_EQ(NumberedOutputBase(L"C:\\T\\clip_07.04.2023_14-05-08", 1), L"C:\\T\\clip_07.04.2023_14-05-08");
  EXPECT_EQ(NumberedOutputBase(L"C:\\T\\clip_07.04.2023_14-05-08", 2), L"C:\\T\\clip_07.04.2023_14-05-08 (2)");
  // The number belongs to the base, so it stands before the uptime suffix.
  EXPECT_EQ(FinalOutputPath(NumberedOutputBase(L"b", 10000), 3000), L"b (10000)_Uptime_3sec.mp4");
}

TEST(OutputNames, WorkedExample) {
  const auto captured = PackedFileDateTime({2023, 4, 7, 14, 5, 9, 0});
  // Stops the test before the empty optional would be dereferenced below.
  ASSERT_TRUE(captured);
  // The time is written with hyphens because Windows allows no colon in a file name.
  const std::wstring base = OutputBase(L"C:\\T\\transcode_video", L"clip.mp4", *captured);
  EXPECT_EQ(base, L"C:\\T\\transcode_video\\clip_07.04.2023_14-05-08");
  EXPECT_EQ(EncodedOutputPath(base), L"C:\\T\\transcode_video\\clip_07.04.2023_14-05-08.mp4");
  EXPECT_EQ(FinalOutputPath(base, 35'700), L"C:\\T\\transcode_video\\clip_07.04.2023_14-05-08_Uptime_35sec.mp4");
  EXPECT_EQ(TranscodeInputPath(L"C:\\T\\capture_video", L"clip.mp4"), L"C:\\T\\capture_video\\clip.mp4");
}

TEST(OutputNames, ElapsedSecondsRoundDownFromTheMagnitude) {
  // -1500 counts as 1500 and gives 1. LLONG_MIN has no positive counterpart in long long, so its
  // magnitude can't come from a plain negation; 9223372036854775808 / 1000 gives the seconds
  // shown.
  const struct {
    long long ms;
    const wchar_t* suffix;
  } cases[] = {
      {0, L"_Uptime_0sec.mp4"},        {999, L"_Uptime_0sec.mp4"},        {1000, L"_Uptime_1sec.mp4"},
      {-1500, L"_Uptime_1sec.mp4"},    {3'600'999, L"_Uptime_3600sec.mp4"},
      {LLONG_MIN, L"_Uptime_9223372036854775sec.mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(FinalOutputPath(L"b", c.ms), std::wstring(L"b") + c.suffix) << c.ms;
}

// Every path a job makes must open in the tools: the longest is the final
// name with room for an uptime of six digits, or, in a long folder, the
// temporary log's name.
TEST(OutputNames, AJobsLongestPathIsMeasuredAgainstWhatTheToolsOpen) {
  const std::wstring folder = L"C:\\T\\transcode_video";
  // The length covers the whole path, folder and backslash included. It must exceed the 20
  // characters of the folder, or the unsigned subtraction wraps.
  const auto baseOf = [&](std::size_t length) { return folder + L"\\" + std::wstring(length - folder.size() - 1, L'x'); };
  // These 21 characters are the room kept for the suffix, so a base of 238 ends at 259 and fits,
  // while 239 ends at 260.
  const std::wstring uptimeRoom = L"_Uptime_999999sec.mp4";
  const struct {
    std::wstring folder, base;
    // Empty where the path fits, else the length the message must name. For the log rows, the name
    // adds 13 + 13 + 8 = 34 characters to the folder: 225 gives 259 and 226 gives 260.
    std::optional<std::size_t> tooLong;
  } cases[] = {
      {folder, baseOf(259 - uptimeRoom.size()), std::nullopt},
      {folder, baseOf(260 - uptimeRoom.size()), 260},
      {folder, baseOf(300), 300 + uptimeRoom.size()},
      // "\tavi-report-" + 13 digits + "-100.log"
      {std::wstring(225, L'f'), std::wstring(225, L'f') + L"\\a", std::nullopt},
      {std::wstring(226, L'f'), std::wstring(226, L'f') + L"\\a", 260},
  };
  for (const auto& c : cases) {
    const std::optional<std::wstring> reason = PathTooLongReason(c.folder, c.base);
    EXPECT_EQ(reason.has_value(), c.tooLong.has_value()) << c.base.size();
    if (c.tooLong)
      EXPECT_EQ(reason, L"the output's path would be " + std::to_wstring(*c.tooLong) +
                            L" characters long; Windows tools open at most 259");
    // Both functions have to agree on the limit, so the message appears exactly when the measured
    // path is too long.
    EXPECT_EQ(LongestJobPath(c.folder, c.base) <= kLongestToolPath, !c.tooLong);
  }
  // The final name with a real uptime fits wherever the measured one does.
  EXPECT_LE(FinalOutputPath(cases[0].base, 86'400'000).size(), 259u);
}

TEST(OutputNames, StemKeepsInnerDotsAndTheDirectoryIsNotTouched) {
  // The doubled backslash in the folder comes out as it went in, and single-digit hours and
  // minutes are padded to two places.
  EXPECT_EQ(OutputBase(L"C:\\\\transcode_video", L"clip.part2.mp4", {2024, 12, 1, 9, 3, 0, 0}),
            L"C:\\\\transcode_video\\clip.part2_01.12.2024_09-03-00");
}

}  // namespace

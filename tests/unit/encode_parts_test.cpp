// Where an interrupted encode in parts goes on: only parts that are whole,
// in order and a full minute each are kept, so the join never meets a gap.
#include "transcode/encode_parts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace tavi;

// The file name comes from the number alone, so a case can give a part the right name and the
// wrong times: Part(1, 120, 180) is named as the second part but starts a minute late.
EncodedPart Part(std::size_t number, double start, double end) { return {PartFileName(number), start, end}; }

struct ResumeCase {
  const char* name;
  std::vector<EncodedPart> listed;
  // These are part numbers, not positions in the list; the test turns each into a name with
  // PartFileName to compare it.
  std::set<std::size_t> brokenFiles;  // listed, but the file is missing or empty
  std::size_t kept;
};

class ResumePoint : public ::testing::TestWithParam<ResumeCase> {};

// No file is touched: the lambda answers whether a part's file is usable, saying no just for the
// names made from brokenFiles. The list and the files can so disagree, as they may after an
// interrupted run.
TEST_P(ResumePoint, KeepsTheWholeMinutesFromTheFirstPartOn) {
  const ResumeCase& c = GetParam();
  // The namespace is needed here, because inside the test the bare name ResumePoint means the
  // fixture class.
  const tavi::ResumePoint point = ChooseResumePoint(c.listed, [&](const std::wstring& name) {
    for (std::size_t broken : c.brokenFiles)
      if (name == PartFileName(broken)) return false;
    return true;
  });
  EXPECT_EQ(point.KeptParts, c.kept);
  // The start is counted in full minutes and not read from the last kept part's end. In
  // BoundariesAFrameOff the second part ends at 120.046, yet the next run starts at 2 * 60 = 120.
  EXPECT_EQ(point.StartSecond, static_cast<long long>(c.kept) * 60) << "the next run starts where the kept parts end";
}

// Keeping stops at the first part that does not fit and nothing after it is looked at again. In
// OutOfOrder part 0 is kept, part 2 stands where part 1 belongs, and the part 1 behind it no
// longer counts, so one is kept. A part that is 65 seconds long ends the run just as a short one
// does.
INSTANTIATE_TEST_SUITE_P(
    Lists, ResumePoint,
    ::testing::Values(
        ResumeCase{"NothingListed", {}, {}, 0},
        ResumeCase{"OneWholePart", {Part(0, 0, 60)}, {}, 1},
        ResumeCase{"SeveralWholeParts", {Part(0, 0, 60), Part(1, 60, 120), Part(2, 120, 180)}, {}, 3},
        // The encoder cuts on the first frame at or past the minute; audio
        // frames move the listed times by a few hundredths.
        ResumeCase{"BoundariesAFrameOff", {Part(0, 0, 60.023242), Part(1, 60.023242, 120.046)}, {}, 2},
        ResumeCase{"FirstFileBroken", {Part(0, 0, 60), Part(1, 60, 120)}, {0}, 0},
        ResumeCase{"BrokenFileInTheMiddle", {Part(0, 0, 60), Part(1, 60, 120), Part(2, 120, 180)}, {1}, 1},
        ResumeCase{"OutOfOrder", {Part(0, 0, 60), Part(2, 120, 180), Part(1, 60, 120)}, {}, 1},
        ResumeCase{"RightNameWrongPlace", {Part(0, 0, 60), Part(1, 120, 180)}, {}, 1},
        ResumeCase{"PartRepeated", {Part(0, 0, 60), Part(0, 0, 60)}, {}, 1},
        ResumeCase{"NotStartingAtTheFirstPart", {Part(1, 60, 120), Part(2, 120, 180)}, {}, 0},
        ResumeCase{"LastPartShorterThanAMinute", {Part(0, 0, 60), Part(1, 60, 120), Part(2, 120, 150)}, {}, 2},
        ResumeCase{"PartLongerThanAMinute", {Part(0, 0, 60), Part(1, 60, 125), Part(2, 125, 185)}, {}, 1},
        // A second run's list from part 2 on, read after the first's.
        ResumeCase{"TwoRunsMerged",
                   {Part(0, 0, 60), Part(1, 60, 120), Part(2, 120, 180), Part(3, 180, 240), Part(4, 240, 250)},
                   {},
                   4}),
    [](const auto& info) { return std::string(info.param.name); });

// The third line has no line break yet, so it is left out: a number cut off in the middle could
// still read as a valid but wrong time. Both kinds of line break are taken, and no carriage return
// stays behind.
TEST(PartList, ReadsTheWholeLinesOfAListTheEncoderIsStillWriting) {
  const std::vector<EncodedPart> parts =
      ParsePartList("part00000.mp4,0.000000,60.023242\r\npart00001.mp4,60.023242,120.000000\npart00002.mp4,120.0");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].Name, L"part00000.mp4");
  EXPECT_DOUBLE_EQ(parts[0].End, 60.023242);
  EXPECT_EQ(parts[1].Name, L"part00001.mp4");
  EXPECT_DOUBLE_EQ(parts[1].Start, 60.023242);
  EXPECT_DOUBLE_EQ(parts[1].End, 120.0);
}

// Each bad line stands between two good ones. A count of 1 shows that reading stops there;
// skipping the line would give 2, with a gap where part 1 should be.
TEST(PartList, ALineNotInTheListsFormEndsIt) {
  const struct {
    const char* what;
    const char* line;
  } cases[] = {{"no name", ",60.000000,120.000000\n"},
               {"one time", "part00001.mp4,60.000000\n"},
               {"time not a number", "part00001.mp4,sixty,120.000000\n"},
               {"empty line", "\n"}};
  for (const auto& c : cases) {
    const std::vector<EncodedPart> parts =
        ParsePartList(std::string("part00000.mp4,0.000000,60.000000\n") + c.line + "part00002.mp4,120.0,180.0\n");
    EXPECT_EQ(parts.size(), 1u) << c.what;
  }
}

// A file of unknown duration is encoded in one go, and so is one of exactly 60 seconds, which
// would fill a single part.
TEST(PartList, OnlyAFileLongerThanOnePartIsEncodedInParts) {
  EXPECT_FALSE(EncodesInParts(std::nullopt));
  EXPECT_FALSE(EncodesInParts(59.9));
  EXPECT_FALSE(EncodesInParts(60.0));
  EXPECT_TRUE(EncodesInParts(60.04));
}

}  // namespace

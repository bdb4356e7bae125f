// The journal's text: what a batch writes is what the next start reads, and
// a text that is not whole is never taken for a journal.
#include "transcode/batch_journal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tavi;

// Holds the values hardest to carry through text: a negative choice, names outside Latin script,
// doubled blanks and a blank before the extension, and an elapsed time too large for 32 bits. The
// running index 2 is zero-based and points at the first waiting file.
BatchJournal FullJournal() {
  BatchJournal journal;
  journal.Choices = {2, -1, true, false};
  journal.Files = {{L"первый клип.mp4", JournalFileState::kDone},
                   {L"录像 二.mkv", JournalFileState::kFailed},
                   {L"🎮 run  with  blanks .mp4", JournalFileState::kWaiting},
                   {L"last.avi", JournalFileState::kWaiting}};
  journal.Running = RunningJob{2, L"C:\\Видео\\transcode video\\🎮 run  with  blanks _07.04.2023_14-05-08 (2)", 3,
                               1234567890123LL,
                               L"C:\\Видео\\transcode video\\🎮 run  with  blanks _07.04.2023_14-05-08 (2)_Uptime_1234567sec.mp4"};
  return journal;
}

// The size and has_value checks are ASSERTs because the lines after them index and dereference; a
// failure there leaves this helper only, not the calling test.
void ExpectSameJournal(const BatchJournal& read, const BatchJournal& written) {
  EXPECT_EQ(read.Choices, written.Choices);
  ASSERT_EQ(read.Files.size(), written.Files.size());
  for (std::size_t i = 0; i < written.Files.size(); ++i) {
    EXPECT_EQ(read.Files[i].Entry, written.Files[i].Entry);
    EXPECT_EQ(read.Files[i].State, written.Files[i].State);
  }
  ASSERT_EQ(read.Running.has_value(), written.Running.has_value());
  if (!written.Running) return;
  EXPECT_EQ(read.Running->Index, written.Running->Index);
  EXPECT_EQ(read.Running->OutputBase, written.Running->OutputBase);
  EXPECT_EQ(read.Running->Runs, written.Running->Runs);
  EXPECT_EQ(read.Running->ElapsedMilliseconds, written.Running->ElapsedMilliseconds);
  EXPECT_EQ(read.Running->FinalOutput, written.Running->FinalOutput);
}

TEST(BatchJournalText, ReadsBackAsWrittenWithAnyLettersAndBlanksInItsNames) {
  BatchJournal full = FullJournal();
  // A running job may lack its final output, so an empty name has to come back empty rather than
  // make the text unreadable.
  BatchJournal beforeFinalName = full;
  beforeFinalName.Running->FinalOutput.clear();
  BatchJournal betweenJobs = full;
  betweenJobs.Running.reset();
  for (const BatchJournal* journal : {&full, &beforeFinalName, &betweenJobs}) {
    const std::optional<BatchJournal> read = ParseJournal(SerializeJournal(*journal));
    ASSERT_TRUE(read.has_value());
    ExpectSameJournal(*read, *journal);
  }
  // Done and failed files both count as ended, one of each here; the two waiting files do not,
  // even though one of them is running.
  EXPECT_EQ(full.EndedCount(), 2u);
}

// A write cut off anywhere must read as no journal at all, never as a
// shorter batch: a journal that lost its last files would let a continue
// skip them.
TEST(BatchJournalText, EveryTextCutShortReadsAsNothing) {
  // The second journal is a small one, with a single file and no running job, so its cuts fall on
  // other line ends than those of the full one.
  for (const BatchJournal& journal : {FullJournal(), BatchJournal{{0, 0, false, false}, {{L"a.mp4"}}, {}}}) {
    const std::string text = SerializeJournal(journal);
    // Starts at the empty text and stops one byte short of the whole, so even a journal that lost
    // just the line break after "end" has to be refused.
    for (std::size_t length = 0; length < text.size(); ++length)
      EXPECT_FALSE(ParseJournal(text.substr(0, length)).has_value()) << "cut after " << length << " bytes";
  }
}

// Each case spoils one thing in an otherwise well-formed text, so a parser that drops a single
// check fails under that case's name.
TEST(BatchJournalText, TextsThatAreNotAJournalReadAsNothing) {
  const std::string head = "Tavimorunder batch journal 1\n";
  // Two numbers come first, then two flags that may only be 0 or 1; the cases below put an "x" in
  // the second place and a 2 in the third.
  const std::string choices = "choices 0 1 1 0\n";
  // One blank parts the state from the name, and the name runs to the line's end. With two files
  // the valid running indexes are 0 and 1, which makes "running 2" the first one out of range.
  const std::string files = "file done a.mp4\nfile waiting b.mp4\n";
  // The numbers are the file's index, the runs and the elapsed milliseconds; the output line must
  // follow directly on a running line, and no second running job may come after it.
  const std::string running = "running 1 1 500\noutput C:\\T\\b_base\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"another version", "Tavimorunder batch journal 2\n" + choices + files + "end\n"},
      {"another program's file", "[Settings]\nResolution=1\n"},
      {"header with a carriage return", "Tavimorunder batch journal 1\r\n" + choices + files + "end\n"},
      {"no choices", head + files + "end\n"},
      {"no files", head + choices + "end\n"},
      {"unknown key", head + choices + files + "colour red\nend\n"},
      {"unknown state", head + choices + "file paused a.mp4\nend\n"},
      {"file without a name", head + choices + "file done \nend\n"},
      {"choices short of a value", head + "choices 0 1 1\n" + files + "end\n"},
      {"fade neither 0 nor 1", head + "choices 0 1 2 0\n" + files + "end\n"},
      {"codec not a number", head + "choices 0 x 1 0\n" + files + "end\n"},
      {"running index past the files", head + choices + files + "running 2 1 500\noutput C:\\T\\b\nend\n"},
      {"negative running index", head + choices + files + "running -1 1 500\noutput C:\\T\\b\nend\n"},
      {"running without its output", head + choices + files + "running 1 1 500\nend\n"},
      {"output before running", head + choices + files + "output C:\\T\\b\nrunning 1 1 500\nend\n"},
      {"final without running", head + choices + files + "final C:\\T\\b_Uptime_1sec.mp4\nend\n"},
      {"two running jobs", head + choices + files + running + running + "end\n"},
      {"elapsed with a unit", head + choices + files + "running 1 1 500ms\noutput C:\\T\\b\nend\n"},
      {"runs missing", head + choices + files + "running 1\noutput C:\\T\\b\nend\n"},
      {"end with more on its line", head + choices + files + "end now\n"},
      {"lines after the end", head + choices + files + "end\nfile waiting c.mp4\nend\n"},
      {"two journals one after the other", head + choices + files + "end\n" + head + choices + files + "end\n"},
  };
  // The cases only mean something if their parts make a journal when whole.
  ASSERT_TRUE(ParseJournal(head + choices + files + running + "end\n").has_value());
  for (const auto& c : cases) EXPECT_FALSE(ParseJournal(c.text).has_value()) << c.what;
}

}  // namespace

#pragma once
// The running batch's journal: the batch's files in order, the choices it
// runs with and where each file stands, kept in a hidden file of the
// transcode folder while the batch runs. A batch that ends removes it; one
// left behind tells the next start that a batch was interrupted, and what
// its running job had left where.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transcode/transcode_choices.h"

namespace tavi {

enum class JournalFileState { kWaiting, kDone, kFailed };

struct JournalFile {
  std::wstring Entry;
  JournalFileState State = JournalFileState::kWaiting;
};

// The job that was running when the journal was last written.
struct RunningJob {
  std::size_t Index = 0;    // into the journal's files
  std::wstring OutputBase;  // its output path without extension
  // The encoder runs started for it so far; run N reports into the job
  // folder's EncoderRunReportName(N).
  int Runs = 0;
  // The encode time of those runs, as far as their work is kept.
  long long ElapsedMilliseconds = 0;
  // The name the finished output was about to get; empty before that.
  std::wstring FinalOutput;
};

struct BatchJournal {
  TranscodeChoices Choices;  // those of the running job, else the batch's first
  std::vector<JournalFile> Files;
  std::optional<RunningJob> Running;

  // The files that had ended, done or failed.
  std::size_t EndedCount() const;
};

// The journal's text: UTF-8 lines, ended by an "end" line so that a text cut
// short is never read as a whole one.
std::string SerializeJournal(const BatchJournal& journal);
// Nothing for a text that is not a whole journal.
std::optional<BatchJournal> ParseJournal(std::string_view text);

// The hidden folder of the running job's own files: its encoder reports and
// the parts of its output.
inline constexpr wchar_t kJobFolderName[] = L".tavimorunder-job";

// Where the journal and the running job's own files live.
std::wstring JournalPath(const std::wstring& transcodeDir);
std::wstring JobFolder(const std::wstring& transcodeDir);
// The report of a job's encoder run `run` (from 1), relative to the
// transcode folder with a forward slash: FFmpeg reads a backslash in its
// report option as an escape.
std::wstring EncoderRunReportName(int run);

}  // namespace tavi

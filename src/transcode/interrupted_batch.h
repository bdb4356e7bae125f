#pragma once
// A batch that did not end: its journal is still in the transcode folder.
// The next start tidies what its running job left, asks the user, and either
// continues the batch, its running file from its last whole part, or
// forgets it.
#include <optional>
#include <string>
#include <vector>

#include "transcode/batch_journal.h"
#include "transcode/batch_runner.h"

namespace tavi {

struct InterruptedBatch {
  BatchJournal Journal;
  std::size_t Ended = 0;  // its files that had ended, done or failed
  std::size_t Count = 0;  // all its files
};

// Reads the journal a batch left and tidies its running job: the output it
// was writing is removed, unless the job had already finished it; the
// reports of its runs go to its log under the log's own name (or a free
// one), and its whole parts stay for a continue. Nothing when no batch was
// interrupted; a journal that cannot be read is forgotten.
std::optional<InterruptedBatch> TidyInterruptedBatch(const std::wstring& transcodeDir, TranscodePlatform& platform);

// "The last transcode batch was interrupted after K of N files. Continue it?"
std::wstring ContinueQuestion(const InterruptedBatch& batch);

// What continuing runs: the files that had not ended and are still in the
// capture folder, in order, with the interrupted batch's choices; the
// running one first, going on from where it stopped.
struct BatchContinuation {
  std::vector<std::wstring> Entries;
  TranscodeChoices Choices;
  std::optional<InterruptedJob> FirstGoesOn;
};
BatchContinuation ContinuationOf(const InterruptedBatch& batch, const std::wstring& captureDir,
                                 TranscodePlatform& platform);

// The user does not continue: the journal and the running job's parts go.
void ForgetInterruptedBatch(const std::wstring& transcodeDir, TranscodePlatform& platform);

}  // namespace tavi

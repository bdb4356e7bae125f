/*
 * Writes a batch's state as text of one keyword line per fact, and reads such text back into the
 * same structure. SerializeJournal and ParseJournal mirror each other: a key, its word order or a
 * state word changed on one side has to change on the other, or journals left by an interrupted
 * batch are refused. The parser is all or nothing, so one unknown or malformed line discards the
 * whole text. The remaining functions build the paths of the journal and the job's files.
 */
#include "transcode/batch_journal.h"


#include "base/utf8_text.h"
#include "transcode/record_words.h"

namespace tavi {

namespace {

constexpr std::string_view kHeader = "Tavimorunder batch journal 1";

const char* StateWord(JournalFileState state) {
  switch (state) {
    case JournalFileState::kDone:
      return "done";
    case JournalFileState::kFailed:
      return "failed";
    default:
      return "waiting";
  }
}

std::optional<JournalFileState> StateOf(std::string_view word) {
  if (word == "waiting") return JournalFileState::kWaiting;
  if (word == "done") return JournalFileState::kDone;
  if (word == "failed") return JournalFileState::kFailed;
  return std::nullopt;
}

}  // namespace

std::size_t BatchJournal::EndedCount() const {
  std::size_t ended = 0;
  // The comparison adds 1 for a done or failed file and 0 for a waiting one.
  for (const JournalFile& file : Files) ended += file.State != JournalFileState::kWaiting;
  return ended;
}

std::string SerializeJournal(const BatchJournal& journal) {
  std::string text(kHeader);
  text += '\n';
  const TranscodeChoices& c = journal.Choices;
  text += "choices " + std::to_string(c.ResolutionItem) + ' ' + std::to_string(c.CodecItem) + ' ' +
          (c.FadeOut ? '1' : '0') + ' ' + (c.Pad16x9 ? '1' : '0') + '\n';
  // The entry comes last because it may hold spaces: the parser takes the state word off and keeps
  // the rest of the line whole.
  for (const JournalFile& file : journal.Files)
    text += std::string("file ") + StateWord(file.State) + ' ' + EncodeUtf8(file.Entry) + '\n';
  // A job at index 1 in its second run with 90000 ms kept gives "running 1 2 90000".
  if (const auto& running = journal.Running) {
    text += "running " + std::to_string(running->Index) + ' ' + std::to_string(running->Runs) + ' ' +
            std::to_string(running->ElapsedMilliseconds) + '\n';
    text += "output " + EncodeUtf8(running->OutputBase) + '\n';
    // Left out while empty, since the parser refuses a "final" line without a name.
    if (!running->FinalOutput.empty()) text += "final " + EncodeUtf8(running->FinalOutput) + '\n';
  }
  text += "end\n";
  return text;
}

std::optional<BatchJournal> ParseJournal(std::string_view text) {
  BatchJournal journal;
  bool headed = false, choices = false, ended = false;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd + 1);
    // Nothing may follow the "end" line, not even an empty one.
    if (ended) return std::nullopt;
    if (!headed) {
      if (line != kHeader) return std::nullopt;
      headed = true;
      continue;
    }
    const std::string_view key = TakeWord(line);
    if (key == "choices") {
      const auto resolution = WholeNumberOf<int>(TakeWord(line));
      const auto codec = WholeNumberOf<int>(TakeWord(line));
      const std::string_view fade = TakeWord(line);
      // Takes the whole rest of the line, so an extra word after the flag fails the check below.
      const std::string_view pad = line;
      if (!resolution || !codec || (fade != "0" && fade != "1") || (pad != "0" && pad != "1")) return std::nullopt;
      journal.Choices = {*resolution, *codec, fade == "1", pad == "1"};
      choices = true;
    } else if (key == "file") {
      const auto state = StateOf(TakeWord(line));
      if (!state || line.empty()) return std::nullopt;
      journal.Files.push_back({DecodeUtf8(line), *state});
    } else if (key == "running") {
      const auto index = WholeNumberOf<std::size_t>(TakeWord(line));
      const auto runs = WholeNumberOf<int>(TakeWord(line));
      const auto elapsed = WholeNumberOf<long long>(line);
      if (!index || !runs || !elapsed || journal.Running) return std::nullopt;
      // The output paths stay empty here; "output" and "final" lines are accepted only after this
      // one fills Running.
      journal.Running = RunningJob{*index, {}, *runs, *elapsed, {}};
    } else if (key == "output" && journal.Running && !line.empty()) {
      journal.Running->OutputBase = DecodeUtf8(line);
    } else if (key == "final" && journal.Running && !line.empty()) {
      journal.Running->FinalOutput = DecodeUtf8(line);
    } else if (key == "end" && line.empty()) {
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  if (!ended || !choices || journal.Files.empty()) return std::nullopt;
  // Checked only after the last line, when the file count is final; callers can then use Index on
  // Files without a check.
  if (journal.Running && (journal.Running->Index >= journal.Files.size() || journal.Running->OutputBase.empty()))
    return std::nullopt;
  return journal;
}

std::wstring JournalPath(const std::wstring& transcodeDir) { return transcodeDir + L"\\.tavimorunder-batch"; }

std::wstring JobFolder(const std::wstring& transcodeDir) { return transcodeDir + L"\\" + kJobFolderName; }

// Run 2 gives ".tavimorunder-job/run2.log".
std::wstring EncoderRunReportName(int run) {
  return std::wstring(kJobFolderName) + L"/run" + std::to_wstring(run) + L".log";
}

}  // namespace tavi

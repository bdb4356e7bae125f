/*
 * Keeps a text record of finished transcodes and uses it to leave captures out of a later batch.
 * Adding a job reads the whole record, drops stale items, appends the new one and writes
 * everything back. Filtering reads the same record and compares each recorded capture's stamp with
 * the file's present one. Writer and parser share one strict line format, so a change to either
 * needs the other changed too.
 */
#include "transcode/transcoded_captures.h"

#include <algorithm>
#include <unordered_map>

#include "base/utf8_text.h"
#include "transcode/output_names.h"
#include "transcode/record_words.h"

namespace tavi {

namespace {

// The parser compares this line exactly, so a record written under another header reads as none at
// all.
constexpr std::string_view kHeader = "Tavimorunder transcoded captures 1";

// A few lines a capture; one larger than this is not ours.
constexpr std::size_t kRecordBytes = 64 << 20;

}  // namespace

std::string SerializeTranscodedRecord(const std::vector<TranscodedCapture>& record) {
  std::string text(kHeader);
  text += '\n';
  for (const TranscodedCapture& item : record) {
    // The name comes last because it may hold spaces. A capture clip 1.mkv of size 5000 and last
    // write 42 gives "capture 5000 42 clip 1.mkv", followed by its "output" line.
    text += "capture " + std::to_string(item.Stamp.Size) + ' ' + std::to_string(item.Stamp.LastWrite) + ' ' +
            EncodeUtf8(item.Capture) + '\n';
    text += "output " + EncodeUtf8(item.Output) + '\n';
  }
  text += "end\n";
  return text;
}

std::optional<std::vector<TranscodedCapture>> ParseTranscodedRecord(std::string_view text) {
  std::vector<TranscodedCapture> record;
  bool headed = false, ended = false, awaitingOutput = false;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    // Refuses a last line without its line break, and any text after the "end" line.
    if (lineEnd == std::string_view::npos || ended) return std::nullopt;
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd + 1);
    if (!headed) {
      if (line != kHeader) return std::nullopt;
      headed = true;
      continue;
    }
    const std::string_view key = TakeWord(line);
    if (key == "capture" && !awaitingOutput) {
      const auto size = WholeNumberOf<std::uint64_t>(TakeWord(line));
      const auto lastWrite = WholeNumberOf<std::uint64_t>(TakeWord(line));
      // What remains after the two numbers is the capture's name, which must not be empty.
      if (!size || !lastWrite || line.empty()) return std::nullopt;
      record.push_back({DecodeUtf8(line), {*size, *lastWrite}, {}});
      // Makes the lines strictly alternate: only an "output" line is accepted next, so no item is
      // left without its output.
      awaitingOutput = true;
    } else if (key == "output" && awaitingOutput && !line.empty()) {
      record.back().Output = DecodeUtf8(line);
      awaitingOutput = false;
    } else if (key == "end" && line.empty() && !awaitingOutput) {
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  // Text that stops at a line break before "end" passes every check in the loop and is caught
  // here.
  if (!ended) return std::nullopt;
  return record;
}

std::wstring TranscodedRecordPath(const std::wstring& transcodeDir) {
  return transcodeDir + L"\\.tavimorunder-transcoded";
}

std::vector<TranscodedCapture> ReadTranscodedRecord(const std::wstring& transcodeDir, TranscodePlatform& platform) {
  const std::wstring path = TranscodedRecordPath(transcodeDir);
  if (!platform.PathExists(path)) return {};
  // A record that does not parse counts as empty, so its captures are transcoded again instead of
  // the batch stopping.
  return ParseTranscodedRecord(platform.ReadFileHead(path, kRecordBytes)).value_or(std::vector<TranscodedCapture>{});
}

void RecordTranscoded(const std::wstring& transcodeDir, const TranscodedCapture& done, TranscodePlatform& platform) {
  std::vector<TranscodedCapture> record = ReadTranscodedRecord(transcodeDir, platform);
  // FileSize gives nothing for a file that has gone; an output of zero bytes still has a size and
  // keeps its item.
  std::erase_if(record, [&](const TranscodedCapture& item) {
    return item.Output == done.Output || !platform.FileSize(transcodeDir + L"\\" + item.Output);
  });
  // Added after the clean-up, which would otherwise drop it for matching its own output name.
  record.push_back(done);
  platform.WriteFileAtomically(TranscodedRecordPath(transcodeDir), SerializeTranscodedRecord(record));
}

CapturesToTranscode LeaveOutTranscoded(const std::vector<std::wstring>& entries, const FolderLayout& paths,
                                       TranscodePlatform& platform) {
  CapturesToTranscode left;
  const std::vector<TranscodedCapture> record = ReadTranscodedRecord(paths.TranscodeDir, platform);
  // Thousands of captures against thousands of items: each capture looks up its own.
  std::unordered_multimap<std::wstring, const TranscodedCapture*> byCapture;
  // The map points into record, which must outlive it and stay unchanged. One capture may have
  // several items, one for each output.
  for (const TranscodedCapture& item : record) byCapture.emplace(item.Capture, &item);
  for (const std::wstring& entry : entries) {
    const auto [first, last] = byCapture.equal_range(entry);
    std::optional<FileStamp> stamp;
    // The file is looked up only for captures the record knows. Without a stamp the entry stays in
    // the batch.
    if (first != last) stamp = platform.StampOf(TranscodeInputPath(paths.CaptureDir, entry));
    // One item with a matching stamp and an existing output is enough, even when the capture's
    // other outputs have gone.
    const bool transcoded = stamp && std::any_of(first, last, [&](const auto& found) {
                              const TranscodedCapture& item = *found.second;
                              return item.Stamp == *stamp &&
                                     platform.FileSize(paths.TranscodeDir + L"\\" + item.Output).has_value();
                            });
    if (transcoded) {
      ++left.Skipped;
    } else {
      left.Entries.push_back(entry);
    }
  }
  return left;
}

}  // namespace tavi

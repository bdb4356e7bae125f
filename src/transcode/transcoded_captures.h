#pragma once
// Which captures have been transcoded already: each job that finishes adds
// its capture (name, size, last write) and its output's name to a small
// hidden record of the program's own in the transcode folder. A capture
// counts as transcoded while an output recorded for it is still there and
// the capture is still the file it was; one replaced by a new file of the
// same name counts as new.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/folder_layout.h"
#include "transcode/batch_runner.h"

namespace tavi {

struct TranscodedCapture {
  std::wstring Capture;  // its name in the capture folder
  FileStamp Stamp;       // as it was when its job began
  std::wstring Output;   // the output's name in the transcode folder
  friend bool operator==(const TranscodedCapture&, const TranscodedCapture&) = default;
};

// The record's text: UTF-8 lines, ended by an "end" line so that a text cut
// short is never read as a whole one.
std::string SerializeTranscodedRecord(const std::vector<TranscodedCapture>& record);
// Nothing for a text that is not a whole record.
std::optional<std::vector<TranscodedCapture>> ParseTranscodedRecord(std::string_view text);

std::wstring TranscodedRecordPath(const std::wstring& transcodeDir);

// What the record holds; nothing recorded when it is missing or cannot be read.
std::vector<TranscodedCapture> ReadTranscodedRecord(const std::wstring& transcodeDir, TranscodePlatform& platform);

// Adds a finished job. Items whose output has gone, or whose output name the
// new one now has, are dropped: they can never count again.
void RecordTranscoded(const std::wstring& transcodeDir, const TranscodedCapture& done, TranscodePlatform& platform);

struct CapturesToTranscode {
  std::vector<std::wstring> Entries;  // in the order given
  std::size_t Skipped = 0;            // left out as transcoded already
};

// The entries that have not been transcoded yet, in their order.
CapturesToTranscode LeaveOutTranscoded(const std::vector<std::wstring>& entries, const FolderLayout& paths,
                                       TranscodePlatform& platform);

}  // namespace tavi

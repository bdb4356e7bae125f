#pragma once
// A batch's closing text kept as a file in the transcode folder: with every
// file named, for a box too short to name them all, or for when no box shows
// it.
#include <optional>
#include <string>

namespace tavi::ui {

// Writes `text` (a closing box's lines) to a new UTF-8 text file in
// `transcodeDir` under the first free name of "Transcode batch <now>.txt",
// "Transcode batch <now> (2).txt", ...; no file is ever replaced. Returns its
// path; nothing when none could be written.
std::optional<std::wstring> WriteBatchTextFile(const std::wstring& transcodeDir, const std::wstring& text);

}  // namespace tavi::ui

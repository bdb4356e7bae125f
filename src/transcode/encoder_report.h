#pragma once
// The encoder's report (its log): the name it is written under during the
// encode, and the line that says why an encode failed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavi {

// How much of a report's end is read for its error line. An encoder that
// fails says why and stops soon after; a report of a long encode can be
// many megabytes, most of them per-frame lines.
inline constexpr std::size_t kReportTailBytes = 64 * 1024;

// Where a job's report is written during the encode: a name of plain ASCII
// letters in `transcodeDir`, since FFmpeg opens the report through the ANSI
// code page, told apart from other jobs' by `stamp` and `attempt`. The encoder
// runs in `transcodeDir` and is given the name alone, so that the letters of
// the folders above cannot keep it from writing the report either.
std::wstring TemporaryReportName(unsigned long long stamp, int attempt);
std::wstring TemporaryReportPath(const std::wstring& transcodeDir, unsigned long long stamp, int attempt);

// The line of a failed encode's report (its last `kReportTailBytes`, UTF-8)
// that says why it failed, without FFmpeg's "[name @ address] " prefix or the
// input's path in front: among the report's last lines that read as an error,
// FFmpeg's last word about the input ("<input>: Invalid data found when
// processing input"), else the first of them ("Cannot load nvcuda.dll").
// Lines FFmpeg writes in every failure or in normal runs ("Conversion
// failed!", statistics, "cur_dts is invalid ... harmless") do not count.
// Nothing when no line reads as an error, as in the report of an encoder
// that was killed. A line about the output ("<output>: No such file or
// directory") loses its path in front as well: a long path would otherwise
// push the reason out of the short line.
std::optional<std::wstring> ReportErrorLine(std::string_view reportTail, const std::wstring& inputPath,
                                            const std::wstring& outputPath = {});

// `text` as one short line: control characters and runs of blanks become one
// blank, the ends are trimmed, and a text longer than `limit` characters is
// cut and ends in "...".
std::wstring OneShortLine(const std::wstring& text, std::size_t limit = 160);

}  // namespace tavi

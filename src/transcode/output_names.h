#pragma once
// The names a transcode job reads from and writes to.
#include <cstddef>
#include <optional>
#include <string>

#include "base/calendar_time.h"

namespace tavi {

// A capture list entry split at its last ".": the stem before it and the
// extension from it on. An entry without a "." is all stem and has no
// extension.
std::wstring FileStem(const std::wstring& entry);
std::wstring FileExtension(const std::wstring& entry);

// Whether Windows takes a file of this name for one of its devices: the
// name up to its first "." (trailing blanks aside) is CON, PRN, AUX, NUL,
// COM0-9 or LPT0-9 (also with a superscript 1, 2 or 3), in any case.
bool IsDeviceName(const std::wstring& entry);

// The source of a job: `captureDir` + "\" + the entry.
std::wstring TranscodeInputPath(const std::wstring& captureDir, const std::wstring& entry);

// A local time as the packed 32-bit file date keeps it: an odd second
// becomes the even one below, milliseconds are dropped. The packed date
// holds the years 1980 to 2107 only; outside them, or for a field out of its
// range (such as 30 February), there is no file date (nullopt).
std::optional<CalendarTime> PackedFileDateTime(const CalendarTime& local);

// The capture time the names of a source last written at `local` carry: as
// the packed file date keeps it where that holds the date, so that names stay
// as they always were; else `local` to the second.
CalendarTime CaptureTimeForNames(const CalendarTime& local);

// The output path without extension:
// `transcodeDir` + "\" + stem + "_dd.mm.yyyy_hh-mm-ss" of the capture time.
std::wstring OutputBase(const std::wstring& transcodeDir, const std::wstring& entry, const CalendarTime& captureTime);

// The `number`-th output path without extension that a job may take when
// the names before it are taken: `outputBase` for 1, else `outputBase` +
// " (number)".
std::wstring NumberedOutputBase(const std::wstring& outputBase, int number);

// Where the encoder writes: `outputBase` + ".mp4".
std::wstring EncodedOutputPath(const std::wstring& outputBase);

// The name the output gets after the encode: the whole seconds it took,
// counted from the absolute value of `elapsedMilliseconds` and rounded down.
std::wstring FinalOutputPath(const std::wstring& outputBase, long long elapsedMilliseconds);

// The longest path the tools that open a job's files take (MAX_PATH less its
// closing zero): FFmpeg, and the programs that play or copy the results.
inline constexpr std::size_t kLongestToolPath = 259;

// The longest path a job whose output base is `outputBase` in `transcodeDir`
// makes: the output's final name with room for an uptime of days, its log,
// and the temporary names the encoder and the log take there.
std::size_t LongestJobPath(const std::wstring& transcodeDir, const std::wstring& outputBase);

// Why a job with this output base cannot run: "the output's path would be N
// characters long; Windows tools open at most 259"; nothing when every path
// of the job fits.
std::optional<std::wstring> PathTooLongReason(const std::wstring& transcodeDir, const std::wstring& outputBase);

// The `number`-th name a batch's text file written at `at` may take:
// "Transcode batch dd.mm.yyyy_hh-mm-ss.txt" for 1, else with " (number)"
// before ".txt".
std::wstring BatchTextFileName(const CalendarTime& at, int number);

}  // namespace tavi

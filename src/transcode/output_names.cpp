/*
 * Builds the names and paths of a transcode job as plain strings and checks them against the
 * length the tools can open. A source's write time goes through CaptureTimeForNames into
 * OutputBase, and the encoder's output, the numbered alternatives and the final name all extend
 * that base. Whether a name is taken is left to the caller, which counts up through
 * NumberedOutputBase until one is free. LongestJobPath measures with the same builders that make
 * the names, so a changed suffix is measured too.
 */
#include "transcode/output_names.h"

#include <algorithm>

#include "tools/ffmpeg_commands.h"
#include "transcode/batch_journal.h"
#include "transcode/encode_parts.h"
#include "transcode/encoder_report.h"

namespace tavi {

namespace {

constexpr int kFirstPackedYear = 1980;
constexpr int kLastPackedYear = 1980 + 127;  // seven bits of years

// The century rule matters within the packed range: 2000 is a leap year, 2100 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table unchecked, so it must already be 1 to 12.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Room for the longest uptime a final name is counted with: a job of up to
// 999,999 s (eleven days and a half; the slowest encodes of long captures
// take days).
constexpr long long kLongestUptimeMilliseconds = 999'999'999;

// The temporary log's name with its widest stamp (the system's milliseconds
// since start-up, 13 digits for centuries) and its last attempt.
constexpr unsigned long long kWidestReportStamp = 9'999'999'999'999ULL;
// Has to keep at least as many digits as the attempts PlaceLog makes, or a temporary log name
// could outgrow the measured length.
constexpr int kLastReportAttempt = 100;

}  // namespace

std::wstring FileStem(const std::wstring& entry) {
  const auto dot = entry.rfind(L'.');
  return dot == std::wstring::npos ? entry : entry.substr(0, dot);
}

std::wstring FileExtension(const std::wstring& entry) {
  const auto dot = entry.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : entry.substr(dot);
}

bool IsDeviceName(const std::wstring& entry) {
  // Without a "." the find gives npos and the whole entry is the name; "nul .tar.gz" gives "nul ",
  // which ends up as "NUL".
  std::wstring name = entry.substr(0, entry.find(L'.'));
  while (!name.empty() && name.back() == L' ') name.pop_back();
  for (wchar_t& c : name)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL") return true;
  // The length test also guards the read of the fourth character: "COM" and "COM10" are ordinary
  // names.
  if (name.size() != 4 || (name.compare(0, 3, L"COM") != 0 && name.compare(0, 3, L"LPT") != 0)) return false;
  const wchar_t number = name[3];
  return (number >= L'0' && number <= L'9') || number == L'\u00B9' || number == L'\u00B2' || number == L'\u00B3';
}

std::wstring TranscodeInputPath(const std::wstring& captureDir, const std::wstring& entry) {
  return captureDir + L"\\" + entry;
}

std::optional<CalendarTime> PackedFileDateTime(const CalendarTime& local) {
  // The month is settled before DaysInMonth is called below.
  if (local.year < kFirstPackedYear || local.year > kLastPackedYear || local.month < 1 || local.month > 12) {
    return std::nullopt;
  }
  const bool inRange = local.day >= 1 && local.day <= DaysInMonth(local.year, local.month) && local.hour >= 0 &&
                       local.hour <= 23 && local.minute >= 0 && local.minute <= 59 && local.second >= 0 &&
                       local.second <= 59;
  if (!inRange) return std::nullopt;
  CalendarTime packed = local;
  // Whole division rounds down, so 59 becomes 58 and no carry into the minute can arise.
  packed.second = local.second / 2 * 2;
  packed.millisecond = 0;
  return packed;
}

CalendarTime CaptureTimeForNames(const CalendarTime& local) {
  if (const std::optional<CalendarTime> packed = PackedFileDateTime(local)) return *packed;
  CalendarTime toTheSecond = local;
  toTheSecond.millisecond = 0;
  return toTheSecond;
}

// The extension is dropped, so "clip.ts" and "clip.mkv" with one capture time share a base; the
// numbering tells them apart.
std::wstring OutputBase(const std::wstring& transcodeDir, const std::wstring& entry, const CalendarTime& captureTime) {
  return transcodeDir + L"\\" + FileStem(entry) + L"_" + FileNameTimeStamp(captureTime);
}

// A new kind of file in a job needs its path added here, or PathTooLongReason would let through a
// job that cannot open it. A number such as " (2)" counts only when it is already in the base, so
// PrepareJob measures again after choosing one.
std::size_t LongestJobPath(const std::wstring& transcodeDir, const std::wstring& outputBase) {
  const std::wstring jobFolder = JobFolder(transcodeDir);
  return std::max({FinalOutputPath(outputBase, kLongestUptimeMilliseconds).size(), (outputBase + L".log").size(),
                   EncodedOutputPath(outputBase).size(),
                   TemporaryReportPath(transcodeDir, kWidestReportStamp, kLastReportAttempt).size(),
                   (jobFolder + L"\\" + PartFileName(99999)).size(), (jobFolder + L"\\join.ffconcat").size(),
                   (JournalPath(transcodeDir) + L".new").size()});
}

std::optional<std::wstring> PathTooLongReason(const std::wstring& transcodeDir, const std::wstring& outputBase) {
  const std::size_t length = LongestJobPath(transcodeDir, outputBase);
  if (length <= kLongestToolPath) return std::nullopt;
  return L"the output's path would be " + std::to_wstring(length) + L" characters long; Windows tools open at most " +
         std::to_wstring(kLongestToolPath);
}

std::wstring NumberedOutputBase(const std::wstring& outputBase, int number) {
  return number <= 1 ? outputBase : outputBase + L" (" + std::to_wstring(number) + L")";
}

std::wstring BatchTextFileName(const CalendarTime& at, int number) {
  return NumberedOutputBase(L"Transcode batch " + FileNameTimeStamp(at), number) + L".txt";
}

std::wstring EncodedOutputPath(const std::wstring& outputBase) { return outputBase + L".mp4"; }

std::wstring FinalOutputPath(const std::wstring& outputBase, long long elapsedMilliseconds) {
  // Through unsigned, so that the most negative value has a magnitude too.
  const unsigned long long magnitude = elapsedMilliseconds < 0 ? 0ULL - static_cast<unsigned long long>(elapsedMilliseconds)
                                                               : static_cast<unsigned long long>(elapsedMilliseconds);
  // 3,725,999 ms gives "_Uptime_3725sec.mp4", and anything under a second gives 0.
  return outputBase + L"_Uptime_" + std::to_wstring(magnitude / 1000) + L"sec.mp4";
}

}  // namespace tavi

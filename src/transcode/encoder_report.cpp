/*
 * Names the encoder's report and draws from its tail one short line that tells why an encode
 * failed. ReportErrorLine splits the decoded tail into lines and walks the closing ones in order.
 * Each loses its context prefix and leading path before it is tested against the noise and error
 * words, and the line chosen is shortened by OneShortLine.
 */
#include "transcode/encoder_report.h"

#include <array>
#include <vector>

#include "base/utf8_text.h"

namespace tavi {

namespace {

// How many of the report's last lines may hold the reason: FFmpeg's closing
// lines after an error (statistics, queue notes, "Conversion failed!") are
// fewer than this.
constexpr std::size_t kClosingLines = 20;

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Only `text` is folded, so `part` must be lower case, as the entries of kErrorWords are.
bool ContainsIgnoringCase(const std::wstring& text, std::wstring_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < part.size() && AsciiLower(text[at + i]) == part[i]) ++i;
    if (i == part.size()) return true;
  }
  return false;
}

// Words of FFmpeg's error messages, lower case.
constexpr std::array<std::wstring_view, 17> kErrorWords{
    L"error",     L"invalid",     L"cannot",  L"can't",      L"could not",        L"failed",   L"not found",
    L"no such",   L"unable",      L"not supported", L"denied", L"partial file", L"corrupt", L"unknown encoder",
    L"no space",  L"does not support", L"minimum required"};

// Lines that read as errors but say nothing about this failure.
constexpr std::array<std::wstring_view, 3> kNoiseStarts{L"Conversion failed!", L"cur_dts is invalid",
                                                        L"Statistics:"};

// Case counts here, unlike in the search for error words.
bool StartsWith(const std::wstring& text, std::wstring_view start) {
  return text.size() >= start.size() && std::wstring_view(text).substr(0, start.size()) == start;
}

// "[mov,mp4 @ 0000000000cb49c0] moov atom not found" -> "moov atom not found".
std::wstring WithoutContextPrefix(const std::wstring& line) {
  if (line.empty() || line[0] != L'[') return line;
  const std::size_t close = line.find(L"] ");
  // The " @ " must stand inside the brackets: "[info] text" has none, find gives npos, which is
  // greater than `close`, and the line stays whole.
  if (close == std::wstring::npos || line.find(L" @ ") > close) return line;
  return line.substr(close + 2);
}

// Noise is ruled out first, since "Conversion failed!" and "cur_dts is invalid" themselves contain
// error words.
bool ReadsAsError(const std::wstring& line) {
  for (std::wstring_view noise : kNoiseStarts)
    if (StartsWith(line, noise)) return false;
  for (std::wstring_view word : kErrorWords)
    if (ContainsIgnoringCase(line, word)) return true;
  return false;
}

std::vector<std::wstring> NonEmptyLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // Runs one step past the last character, so the text's end closes a final line that has no line
  // break. The empty piece between CR and LF is skipped.
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != L'\n' && text[at] != L'\r') continue;
    if (at > start) lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return lines;
}

}  // namespace

std::wstring TemporaryReportName(unsigned long long stamp, int attempt) {
  return L"tavi-report-" + std::to_wstring(stamp) + L"-" + std::to_wstring(attempt) + L".log";
}

std::wstring TemporaryReportPath(const std::wstring& transcodeDir, unsigned long long stamp, int attempt) {
  return transcodeDir + L"\\" + TemporaryReportName(stamp, attempt);
}

std::optional<std::wstring> ReportErrorLine(std::string_view reportTail, const std::wstring& inputPath,
                                            const std::wstring& outputPath) {
  const std::vector<std::wstring> lines = NonEmptyLines(DecodeUtf8(reportTail));
  // With 50 lines the walk starts at index 30; with 20 or fewer it starts at 0, and the unsigned
  // subtraction cannot wrap.
  const std::size_t first = lines.size() > kClosingLines ? lines.size() - kClosingLines : 0;
  const std::wstring aboutInput = inputPath + L": ";
  const std::wstring aboutOutput = outputPath + L": ";
  std::optional<std::wstring> firstError;
  std::optional<std::wstring> lastAboutInput;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::wstring line = WithoutContextPrefix(lines[i]);
    const bool isAboutInput = !inputPath.empty() && StartsWith(line, aboutInput);
    // The path goes before the error test, or a folder named "failed" would make any line about
    // the input read as an error.
    if (isAboutInput) line.erase(0, aboutInput.size());
    if (!isAboutInput && !outputPath.empty() && StartsWith(line, aboutOutput)) line.erase(0, aboutOutput.size());
    if (!ReadsAsError(line)) continue;
    // Lines about the input count here too; the first match is kept, while lastAboutInput is
    // overwritten by each later one.
    if (!firstError) firstError = line;
    if (isAboutInput) lastAboutInput = line;
  }
  if (lastAboutInput) return OneShortLine(*lastAboutInput);
  if (firstError) return OneShortLine(*firstError);
  return std::nullopt;
}

std::wstring OneShortLine(const std::wstring& text, std::size_t limit) {
  std::wstring line;
  bool blankPending = false;
  for (wchar_t c : text) {
    if (c <= L' ' || c == 0x7f) {
      // Stays false until a character has been written, which drops leading blanks. A blank is
      // written only ahead of a next character, so trailing ones vanish as well.
      blankPending = !line.empty();
      continue;
    }
    if (blankPending) line += L' ';
    blankPending = false;
    line += c;
  }
  if (line.size() > limit) {
    // At the default limit of 160, 157 characters stay and the dots fill the rest; the trimming
    // below can leave the line shorter.
    const std::size_t keep = limit > 3 ? limit - 3 : 0;
    line.resize(keep);
    // Never half a surrogate pair where wchar_t has 16 bits.
    if (!line.empty() && line.back() >= 0xD800 && line.back() <= 0xDBFF) line.pop_back();
    while (!line.empty() && line.back() == L' ') line.pop_back();
    line += L"...";
  }
  return line;
}

}  // namespace tavi

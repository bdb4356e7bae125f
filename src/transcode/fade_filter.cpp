#include "transcode/fade_filter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/app_error.h"
#include "base/utf8_text.h"

namespace tavi {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Whether a number that did not fit a double is huge rather than tiny: the
// decimal exponent of its first significant digit is not negative. `digits`
// holds the mantissa's digits without the point, `integerDigits` how many of
// them stand before it.
bool IsHuge(const std::string& digits, std::size_t integerDigits, long long exponent) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return false;
  return static_cast<long long>(integerDigits) - 1 - static_cast<long long>(first) + exponent >= 0;
}

}  // namespace

std::optional<double> ParseStrictFloat(const std::wstring& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == L' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';

  std::string number;  // the unsigned number in ASCII, as from_chars takes it
  std::string digits;  // the mantissa's digits without the point
  for (; i < n && IsDigit(text[i]); ++i) digits += static_cast<char>(text[i]);
  const std::size_t integerDigits = digits.size();
  number = digits;
  if (i < n && text[i] == L'.') {
    number += '.';
    for (++i; i < n && IsDigit(text[i]); ++i) {
      digits += static_cast<char>(text[i]);
      number += static_cast<char>(text[i]);
    }
  }
  if (digits.empty()) return std::nullopt;

  long long exponent = 0;
  if (i < n && (text[i] == L'e' || text[i] == L'E')) {
    number += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
      negativeExponent = text[i] == L'-';
      number += static_cast<char>(text[i++]);
    }
    std::size_t exponentDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits) {
      number += static_cast<char>(text[i]);
      // Saturated: far beyond any double's range is all that matters.
      if (exponent < 100'000'000) exponent = exponent * 10 + (text[i] - L'0');
    }
    if (exponentDigits == 0) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }

  while (i < n && text[i] == L' ') ++i;
  if (i != n) return std::nullopt;

  double value = 0.0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    if (IsHuge(digits, integerDigits, exponent)) return std::nullopt;
    value = 0.0;
  } else if (ec != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::wstring FadeFilterFor(long long startSecond) {
  const std::wstring start = std::to_wstring(startSecond);
  return L",fade=type=out:duration=1:start_time=" + start + L"[v];[0:a]afade=type=out:duration=1:start_time=" +
         start + L"[a] -map [v] -map [a]";
}

std::wstring ProbeOutputText(const std::string& probeBytes) {
  std::wstring text = DecodeUtf8(probeBytes);
  // The probe ends its line with CR LF.
  for (int drop = 0; drop < 2 && !text.empty(); ++drop) text.pop_back();
  return text;
}

std::optional<std::wstring> TryFadeFilterFromProbeOutput(const std::string& probeBytes) {
  const std::optional<double> seconds = ParseStrictFloat(ProbeOutputText(probeBytes));
  // 2^63: the whole part and the whole part minus one must both fit.
  constexpr double kLimit = 9223372036854775808.0;
  const double whole = seconds ? std::trunc(*seconds) : 0.0;
  if (!seconds || !(whole > -kLimit && whole < kLimit)) return std::nullopt;
  return FadeFilterFor(static_cast<long long>(whole) - 1);
}

std::wstring FadeFilterFromProbeOutput(const std::string& probeBytes) {
  if (auto fragment = TryFadeFilterFromProbeOutput(probeBytes)) return *std::move(fragment);
  throw AppError(L"'" + ProbeOutputText(probeBytes) + L"' is not a valid floating point value");
}

}  // namespace tavi

#pragma once
// Reading the program's own one-line-per-entry text files (the batch journal,
// the record of transcoded captures): words split at single blanks, numbers
// in plain decimal with nothing around them.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tavi {

// The whole of `text` as a number; nothing for an empty text, a sign, a
// blank or anything after the digits.
template <typename Number>
std::optional<Number> WholeNumberOf(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Splits off the first word of `line`; the rest after one blank.
inline std::string_view TakeWord(std::string_view& line) {
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  return word;
}

}  // namespace tavi

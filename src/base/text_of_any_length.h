#pragma once
// System calls that write a text (a path) into the caller's buffer, without a
// limit on the text's length.
#include <cstdint>
#include <string>

namespace tavi {

// Calls `fill(buffer, capacity)` with a buffer that grows until the text
// fits. `fill` returns the text's length when it fitted, 0 on failure, and
// otherwise at least `capacity`: either the capacity it needs (as
// GetCurrentDirectoryW does) or `capacity` itself after cutting the text short
// (as GetModuleFileNameW does). Empty on failure.
template <typename Fill>
std::wstring TextOfAnyLength(Fill fill) {
  // Past the longest path the system can name: a call that still wants more is broken.
  constexpr std::uint32_t kLimit = 1u << 20;
  std::wstring text(260, L'\0');
  while (text.size() <= kLimit) {
    const auto capacity = static_cast<std::uint32_t>(text.size());
    const auto result = static_cast<std::uint32_t>(fill(text.data(), capacity));
    if (result == 0) return {};
    if (result < capacity) {
      text.resize(result);
      return text;
    }
    text.resize(result > capacity ? result + 1 : std::size_t{capacity} * 2);
  }
  return {};
}

}  // namespace tavi

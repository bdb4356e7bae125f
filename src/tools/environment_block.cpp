#include "tools/environment_block.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>

namespace tavi {

namespace {

// The system orders and matches names by their upper-case form. Names are
// ASCII in practice; Latin-1 letters are folded too, which covers the rest
// that has been seen in the wild.
wchar_t UpperCase(wchar_t c) {
  if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<wchar_t>(c - 0x20);
  return c;
}

bool IsHidden(const std::wstring& entry) { return !entry.empty() && entry.front() == L'='; }

// The name part of an entry. A hidden entry's name begins with its '='.
std::wstring_view NameOf(const std::wstring& entry) {
  const std::size_t equals = entry.find(L'=', IsHidden(entry) ? 1 : 0);
  return std::wstring_view(entry).substr(0, equals);
}

bool NameLess(std::wstring_view a, std::wstring_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) { return UpperCase(x) < UpperCase(y); });
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return UpperCase(x) == UpperCase(y); });
}

}  // namespace

std::vector<std::wstring> SplitEnvironmentBlock(const wchar_t* block) {
  std::vector<std::wstring> entries;
  if (!block) return entries;
  while (*block) {
    const std::size_t length = std::wcslen(block);
    entries.emplace_back(block, length);
    block += length + 1;
  }
  return entries;
}

std::wstring BuildEnvironmentBlock(const std::vector<std::wstring>& entries, const std::wstring& name,
                                   const std::wstring& value) {
  if (name.empty() || name.find(L'=') != std::wstring::npos || name.find(L'\0') != std::wstring::npos ||
      value.find(L'\0') != std::wstring::npos) {
    throw std::invalid_argument("environment variable name or value not representable");
  }
  std::vector<std::wstring> hidden;
  std::vector<std::wstring> visible;
  for (const std::wstring& entry : entries) {
    if (entry.empty()) continue;  // would end the block early
    if (IsHidden(entry)) {
      hidden.push_back(entry);
    } else if (!SameName(NameOf(entry), name)) {
      visible.push_back(entry);
    }
  }
  visible.push_back(name + L'=' + value);
  std::stable_sort(visible.begin(), visible.end(),
                   [](const std::wstring& a, const std::wstring& b) { return NameLess(NameOf(a), NameOf(b)); });

  std::wstring block;
  for (const auto* part : {&hidden, &visible}) {
    for (const std::wstring& entry : *part) {
      block += entry;
      block += L'\0';
    }
  }
  block += L'\0';
  return block;
}

}  // namespace tavi

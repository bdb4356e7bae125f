/*
 * Reads the '&' marks in captions and checks that a window's access keys are present, consistent
 * and unique. Key lookup and shown text each walk the caption themselves, so both must treat "&&"
 * alike.
 */
#include "ui/access_keys.h"

#include <cwctype>
#include <map>

namespace tavi {

namespace {

// Where the marked letter stands, or npos: the first '&' that is not one of a pair.
std::size_t MarkAt(std::wstring_view caption) {
  // Stops one short of the end, so a trailing '&' marks nothing.
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != L'&') continue;
    if (caption[at + 1] != L'&') return at + 1;
    // Steps over the pair's second '&', which could otherwise pass for a mark: in "A&&&B" the pair
    // is skipped and B, at index 4, is the marked letter.
    ++at;
  }
  return std::wstring_view::npos;
}

std::wstring Quoted(std::wstring_view caption) { return L"\"" + ShownCaption(caption) + L"\""; }

}  // namespace

std::wstring ShownCaption(std::wstring_view caption) {
  std::wstring shown;
  shown.reserve(caption.size());
  for (std::size_t at = 0; at < caption.size(); ++at) {
    if (caption[at] == L'&') {
      // Drops the '&' and keeps whatever follows: "Cut && &Paste" becomes "Cut & Paste".
      ++at;
      if (at == caption.size()) break;
    }
    shown += caption[at];
  }
  return shown;
}

std::optional<wchar_t> AccessKey(std::wstring_view caption) {
  const std::size_t at = MarkAt(caption);
  // An '&' before a space, as in "A & B", gives no key.
  if (at == std::wstring_view::npos || std::iswspace(caption[at])) return std::nullopt;
  return static_cast<wchar_t>(std::towupper(caption[at]));
}

std::vector<std::wstring> AccessKeyProblems(const std::vector<KeyedControl>& controls) {
  std::vector<std::wstring> problems;
  std::map<wchar_t, std::wstring> owners;
  for (const KeyedControl& control : controls) {
    if (control.captions.empty()) continue;
    const std::wstring& first = control.captions.front();
    const std::optional<wchar_t> key = AccessKey(first);
    if (!control.needsKey) {
      for (const std::wstring& caption : control.captions)
        if (AccessKey(caption)) problems.push_back(Quoted(caption) + L" marks a key its group should have");
      continue;
    }
    if (!key) {
      problems.push_back(Quoted(first) + L" has no key");
      continue;
    }
    // A later caption without any key differs from the first one's key too, so it is reported
    // here.
    for (const std::wstring& caption : control.captions)
      if (AccessKey(caption) != key) problems.push_back(Quoted(caption) + L" has another key than " + Quoted(first));
    // The first control keeps the key: three sharing one give two lines, both naming the first.
    const auto [owner, added] = owners.emplace(*key, first);
    if (!added)
      problems.push_back(std::wstring(L"Alt+") + *key + L" reaches both " + Quoted(owner->second) + L" and " +
                         Quoted(first));
  }
  return problems;
}

}  // namespace tavi

#include "settings/encoder_priority.h"

namespace tavi {

namespace {

constexpr std::wstring_view kNormal = L"normal";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Only the ASCII letters fold: no other letter may turn into one of "normal".
wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

}  // namespace

EncoderPriority EncoderPriorityFrom(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.size() != kNormal.size()) return EncoderPriority::kBelowNormal;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (LowerAscii(text[i]) != kNormal[i]) return EncoderPriority::kBelowNormal;
  return EncoderPriority::kNormal;
}

}  // namespace tavi

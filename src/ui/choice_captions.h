#pragma once
// The captions a radio group shows for a table of choices.
#include <string>
#include <vector>

namespace tavi::ui {

// The captions of a choice table, padded with empty items up to `itemCount`.
template <typename Table>
std::vector<std::wstring> CaptionsOf(const Table& table, std::size_t itemCount = 0) {
  std::vector<std::wstring> captions;
  for (const auto& choice : table) captions.emplace_back(choice.Caption);
  if (captions.size() < itemCount) captions.resize(itemCount);
  return captions;
}

}  // namespace tavi::ui

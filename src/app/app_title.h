#pragma once
// The application title derived from the executable's path: it names the
// single-instance mutex and captions the error boxes.
#include <string>
#include <string_view>

namespace tavi {

// Keeps the text after the last backslash, cuts it at the first dot, and
// lower-cases every character after the first with `lowerCase`.
template <typename LowerCase>
std::wstring ApplicationTitleFromPath(std::wstring_view modulePath, LowerCase lowerCase) {
  const auto slash = modulePath.find_last_of(L'\\');
  std::wstring_view name = slash == std::wstring_view::npos ? modulePath : modulePath.substr(slash + 1);
  name = name.substr(0, name.find(L'.'));
  std::wstring title(name);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = lowerCase(title[i]);
  return title;
}

}  // namespace tavi

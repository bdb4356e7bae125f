#pragma once
// The row inserts and deletes that turn a shown list into a new one, so a
// list box with thousands of rows changes only where its content did: rows
// that stay keep their selection, their place and their data.
#include <cstddef>
#include <string>
#include <vector>

namespace tavi {

struct ListEdit {
  enum class Kind { kErase, kInsert };
  Kind kind;
  // The row as the list stands when this edit is applied.
  std::size_t index;
  // The inserted name; empty for an erase.
  std::wstring name;

  bool operator==(const ListEdit&) const = default;
};

// Applied in order to `shown`, the edits give `wanted`: first every erase,
// from the last row up, then every insert, from the first row down. The
// longest run of rows in the same order in both lists stays untouched, so a
// file added, removed or renamed costs one or two edits and a list in the
// same order costs none. A name given twice counts as two different rows.
std::vector<ListEdit> ListEditsBetween(const std::vector<std::wstring>& shown, const std::vector<std::wstring>& wanted);

}  // namespace tavi

#include "ui/list_edits.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace tavi {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The rows in which the two lists differ: all but those alike at their top
// and at their bottom. Most changes of a folder touch a row or two.
struct Middle {
  std::size_t first = 0;      // the first row that differs, in both lists
  std::size_t shownEnd = 0;   // one past the last shown row that differs
  std::size_t wantedEnd = 0;  // one past the last wanted row that differs
};

Middle MiddleOf(const std::vector<std::wstring>& shown, const std::vector<std::wstring>& wanted) {
  Middle middle{0, shown.size(), wanted.size()};
  const auto bothLeft = [&] { return middle.first < middle.shownEnd && middle.first < middle.wantedEnd; };
  while (bothLeft() && shown[middle.first] == wanted[middle.first]) ++middle.first;
  while (bothLeft() && shown[middle.shownEnd - 1] == wanted[middle.wantedEnd - 1]) {
    --middle.shownEnd;
    --middle.wantedEnd;
  }
  return middle;
}

// For each shown row of the middle, the wanted row of the same name (the
// first unclaimed one of that name), or kNone when the name is no longer wanted.
std::vector<std::size_t> WantedRowOfEachShownRow(const std::vector<std::wstring>& shown,
                                                 const std::vector<std::wstring>& wanted, const Middle& middle) {
  std::unordered_map<std::wstring_view, std::size_t> firstRow;
  firstRow.reserve(middle.wantedEnd - middle.first);
  std::vector<std::size_t> nextRowOfName(wanted.size(), kNone);
  for (std::size_t row = middle.wantedEnd; row-- > middle.first;) {
    const auto [found, added] = firstRow.try_emplace(wanted[row], row);
    if (!added) {
      nextRowOfName[row] = found->second;
      found->second = row;
    }
  }
  std::vector<std::size_t> target(middle.shownEnd - middle.first, kNone);
  for (std::size_t row = middle.first; row < middle.shownEnd; ++row) {
    const auto found = firstRow.find(shown[row]);
    if (found == firstRow.end() || found->second == kNone) continue;
    target[row - middle.first] = found->second;
    found->second = nextRowOfName[found->second];
  }
  return target;
}

// Which of them stay: the longest run whose wanted rows ascend, found by
// patience sorting in n log n (a folder may be replaced by another of
// thousands of captures).
std::vector<bool> RowsThatStay(const std::vector<std::size_t>& target) {
  std::vector<std::size_t> tails;                         // the row ending the best run of each length
  std::vector<std::size_t> before(target.size(), kNone);  // the row in front of each in its run
  for (std::size_t row = 0; row < target.size(); ++row) {
    if (target[row] == kNone) continue;
    const auto place = std::lower_bound(tails.begin(), tails.end(), target[row],
                                        [&](std::size_t tail, std::size_t value) { return target[tail] < value; });
    if (place != tails.begin()) before[row] = *(place - 1);
    if (place == tails.end()) {
      tails.push_back(row);
    } else {
      *place = row;
    }
  }
  std::vector<bool> stays(target.size(), false);
  for (std::size_t row = tails.empty() ? kNone : tails.back(); row != kNone; row = before[row]) stays[row] = true;
  return stays;
}

}  // namespace

std::vector<ListEdit> ListEditsBetween(const std::vector<std::wstring>& shown,
                                       const std::vector<std::wstring>& wanted) {
  const Middle middle = MiddleOf(shown, wanted);
  const std::vector<std::size_t> target = WantedRowOfEachShownRow(shown, wanted, middle);
  const std::vector<bool> stays = RowsThatStay(target);
  std::vector<ListEdit> edits;
  std::vector<bool> present(middle.wantedEnd - middle.first, false);
  for (std::size_t row = target.size(); row-- > 0;) {
    if (stays[row]) {
      present[target[row] - middle.first] = true;
    } else {
      edits.push_back({ListEdit::Kind::kErase, middle.first + row, {}});
    }
  }
  // Inserted from the top down, each lands where it belongs: every wanted
  // row above it is there by then.
  for (std::size_t row = 0; row < present.size(); ++row)
    if (!present[row]) edits.push_back({ListEdit::Kind::kInsert, middle.first + row, wanted[middle.first + row]});
  return edits;
}

}  // namespace tavi

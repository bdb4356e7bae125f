/*
 * Replays the edits from ListEditsBetween on the old list and checks that they lead to the wanted
 * one. Reaching it is not enough: the tables also fix the number of edits, and one test fixes
 * their exact order. The edits are applied one at a time, so each index refers to the list as the
 * edits before it have left it.
 */
#include "ui/list_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tavi::ListEdit;
using Names = std::vector<std::wstring>;

// What a list box does with the edits, one message each.
Names Applied(Names list, const std::vector<ListEdit>& edits) {
  for (const ListEdit& edit : edits) {
    // An insert may name the position just past the last row, which appends; an erase must name a
    // row that exists.
    EXPECT_LE(edit.index, edit.kind == ListEdit::Kind::kErase ? list.size() - 1 : list.size());
    if (edit.kind == ListEdit::Kind::kErase) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(edit.index));
    } else {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(edit.index), edit.name);
    }
  }
  return list;
}

// Counting from 100000 keeps the numbers at six digits for the sizes used here, so the names are
// distinct and start out sorted.
Names Numbered(int count, const std::wstring& stem = L"capture_") {
  Names names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_wstring(100000 + i) + L".mp4");
  return names;
}

struct Case {
  const char* what;
  Names shown, wanted;
  // Each row that stays saves one erase and one insert, so this is both lengths added, less twice
  // the longest run of names that keeps its order. Reversing three names keeps one: 3 + 3 − 2 = 4.
  // A rename or a move costs two.
  std::size_t edits;  // the fewest that do it
};

TEST(ListEdits, GiveTheNewListWithTheFewestRowsTouched) {
  const Case cases[] = {
      {"same list", {L"a", L"b", L"c"}, {L"a", L"b", L"c"}, 0},
      {"empty to empty", {}, {}, 0},
      {"first shown", {}, {L"a", L"b"}, 2},
      {"all gone", {L"a", L"b"}, {}, 2},
      {"added at the top", {L"b", L"c"}, {L"a", L"b", L"c"}, 1},
      {"added in the middle", {L"a", L"c"}, {L"a", L"b", L"c"}, 1},
      {"added at the end", {L"a", L"b"}, {L"a", L"b", L"c"}, 1},
      {"removed", {L"a", L"b", L"c"}, {L"a", L"c"}, 1},
      {"renamed in place", {L"a", L"b", L"c"}, {L"a", L"B", L"c"}, 2},
      {"renamed to another place", {L"a", L"b", L"c"}, {L"b", L"c", L"z"}, 2},
      {"one moved", {L"a", L"b", L"c", L"d"}, {L"b", L"c", L"a", L"d"}, 2},
      {"reversed", {L"a", L"b", L"c"}, {L"c", L"b", L"a"}, 4},
      {"nothing in common", {L"a", L"b"}, {L"x", L"y", L"z"}, 5},
      {"added, removed and renamed at once", {L"a", L"b", L"c", L"d", L"e"}, {L"n", L"a", L"c", L"D", L"e", L"f"}, 5},
      {"a name twice", {L"a", L"a", L"b"}, {L"a", L"b", L"a"}, 2},
      {"a name twice, alike at both ends", {L"a", L"b", L"a"}, {L"a", L"a"}, 1},
      {"names differing in letter case only", {L"a.mp4"}, {L"A.MP4", L"a.mp4"}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<ListEdit> edits = tavi::ListEditsBetween(c.shown, c.wanted);
    EXPECT_EQ(Applied(c.shown, edits), c.wanted) << c.what;
    // Without the count, erasing every row and inserting the new list would pass as well.
    EXPECT_EQ(edits.size(), c.edits) << c.what;
  }
}

TEST(ListEdits, ErasesComeFirstFromTheBottomUpThenInsertsFromTheTopDown) {
  // Rows b and d stay. Erasing c at 2 first leaves a at 0, so erases use positions in the old
  // list. Inserting from the top makes each index the final one: x at 0 gives x b d, then y goes
  // to 2 and z to 4.
  const std::vector<ListEdit> edits = tavi::ListEditsBetween({L"a", L"b", L"c", L"d"}, {L"x", L"b", L"y", L"d", L"z"});
  const std::vector<ListEdit> expected = {{ListEdit::Kind::kErase, 2, {}},
                                          {ListEdit::Kind::kErase, 0, {}},
                                          {ListEdit::Kind::kInsert, 0, L"x"},
                                          {ListEdit::Kind::kInsert, 2, L"y"},
                                          {ListEdit::Kind::kInsert, 4, L"z"}};
  EXPECT_EQ(edits, expected);
}

// A folder of thousands of captures in the directory's own order, which
// need not be sorted: one file in, one out and one renamed is five edits at most.
TEST(ListEdits, ThousandsOfRowsInAnyOrderChangeOnlyWhereTheFolderDid) {
  Names shown = Numbered(10000);
  // Puts 4000 names in descending order, so an approach that relies on sorted input would fail.
  std::reverse(shown.begin() + 2000, shown.begin() + 6000);
  Names wanted = shown;
  // One erase here, an erase and an insert for the renamed row, and one insert for each of the two
  // new names make five. All changes lie far apart, with long unchanged stretches between them.
  wanted.erase(wanted.begin() + 4321);
  wanted[7777] = L"renamed.mp4";
  wanted.insert(wanted.begin() + 5000, L"new.mp4");
  wanted.push_back(L"last.avi");
  const std::vector<ListEdit> edits = tavi::ListEditsBetween(shown, wanted);
  EXPECT_EQ(Applied(shown, edits), wanted);
  EXPECT_EQ(edits.size(), 5u);
}

}  // namespace

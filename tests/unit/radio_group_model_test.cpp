#include "ui/radio_group_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tavi::LayOutRadioItems;
using tavi::RadioSelection;

TEST(RadioSelection, ClampsAndReportsOnlyChanges) {
  RadioSelection selection(13, 0);
  EXPECT_FALSE(selection.Set(0).has_value()) << "setting the current index runs nothing";
  EXPECT_EQ(selection.Set(20), 12);
  EXPECT_FALSE(selection.Set(12).has_value());
  EXPECT_EQ(selection.Set(-5), -1);
  EXPECT_EQ(selection.index(), -1);
  EXPECT_FALSE(selection.Set(-1).has_value());
  EXPECT_EQ(selection.Set(4), 4);
}

TEST(RadioSelection, InitialIndexIsClamped) {
  EXPECT_EQ(RadioSelection(4, 9).index(), 3);
  EXPECT_EQ(RadioSelection(4, -3).index(), -1);
}

// Items fill a column before the next; every row is as high as the rest,
// and what the rows leave over is split above and below them.
TEST(RadioLayout, ItemsFillColumnByColumnInRowsOfEqualHeight) {
  struct ItemAt {
    int item, left, top;
  };
  struct LayoutCase {
    const char* name;
    int count, columns, groupWidth, groupHeight;
    std::vector<ItemAt> at;
    int width, height;  // of every item
  };
  const LayoutCase cases[] = {
      // Usable height 205, 13 rows of 15, 10 left over: first row at 5 + 14.
      {"one column of the thirteen capture resolutions", 13, 1, 129, 223, {{0, 8, 19}, {12, 8, 19 + 12 * 15}}, 119, 15},
      // 2 rows of (61-18)/2 = 21, first at (43 % 2)/2 + 14 = 14; columns of 60.
      {"two columns of the stereo presets", 4, 2, 131, 61, {{0, 8, 14}, {1, 8, 35}, {2, 68, 14}, {3, 68, 35}}, 60, 21},
      // 3 rows: items 0-2 in column 0, 3-4 in column 1, which stays short.
      {"an odd count leaves the last column short", 5, 2, 130, 100, {{0, 8, 14}, {2, 8, 68}, {3, 68, 14}}, 60, 27},
  };
  for (const LayoutCase& c : cases) {
    const auto rects = LayOutRadioItems(c.count, c.columns, c.groupWidth, c.groupHeight, 13);
    ASSERT_EQ(rects.size(), static_cast<std::size_t>(c.count)) << c.name;
    for (const ItemAt& at : c.at) {
      EXPECT_EQ(rects[at.item].left, at.left) << c.name << ", item " << at.item;
      EXPECT_EQ(rects[at.item].top, at.top) << c.name << ", item " << at.item;
    }
    for (const auto& rect : rects) {
      EXPECT_EQ(rect.width, c.width) << c.name;
      EXPECT_EQ(rect.height, c.height) << c.name;
    }
  }
}

}  // namespace

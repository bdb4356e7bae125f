#include "ui/radio_group_model.h"

#include <gtest/gtest.h>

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

TEST(RadioLayout, OneColumnOfThirteenCaptureResolutions) {
  const auto rects = LayOutRadioItems(13, 1, 129, 223, 13);
  ASSERT_EQ(rects.size(), 13u);
  // usable height 205, 13 rows of 15, 10 left over: first row at 5 + 14.
  EXPECT_EQ(rects[0].left, 8);
  EXPECT_EQ(rects[0].top, 19);
  EXPECT_EQ(rects[0].width, 119);
  EXPECT_EQ(rects[0].height, 15);
  EXPECT_EQ(rects[12].top, 19 + 12 * 15);
}

TEST(RadioLayout, TwoColumnsFilledColumnByColumn) {
  const auto rects = LayOutRadioItems(4, 2, 131, 61, 13);
  ASSERT_EQ(rects.size(), 4u);
  // 2 rows of (61-18)/2 = 21, first at (43 % 2)/2 + 14 = 14; columns of 60.
  EXPECT_EQ(rects[0].left, 8);
  EXPECT_EQ(rects[1].left, 8);
  EXPECT_EQ(rects[2].left, 68);
  EXPECT_EQ(rects[3].left, 68);
  EXPECT_EQ(rects[0].top, 14);
  EXPECT_EQ(rects[1].top, 35);
  EXPECT_EQ(rects[2].top, 14);
  EXPECT_EQ(rects[3].top, 35);
  EXPECT_EQ(rects[3].width, 60);
  EXPECT_EQ(rects[3].height, 21);
}

TEST(RadioLayout, OddItemCountLeavesLastColumnShort) {
  const auto rects = LayOutRadioItems(5, 2, 130, 100, 13);
  // 3 rows: items 0-2 in column 0, 3-4 in column 1.
  EXPECT_EQ(rects[2].left, 8);
  EXPECT_EQ(rects[3].left, 68);
  EXPECT_EQ(rects[3].top, rects[0].top);
}

}  // namespace

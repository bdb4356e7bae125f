/*
 * Checks that PadWidth cuts the fraction: 3840 * 16 / 9 = 6826.67 gives 6826.
 */
#include "tools/pad_filter.h"

#include <gtest/gtest.h>

namespace {

using tavi::PadWidth;

TEST(PadWidth, TruncatesInsteadOfRounding) {
  EXPECT_EQ(PadWidth(3840), 6826);
  EXPECT_EQ(PadWidth(1440), 2560);
  EXPECT_EQ(PadWidth(10), 17);  // 17.78
}

}  // namespace

/*
 * Runs a table of designed layouts through FitLayout, all with the same client size and gap, and
 * compares every resulting box and the client size exactly. An item gives its designed box, the
 * size its content needs and, for a control inside a group, the index of that group. The resulting
 * boxes are expected in the order of the items. The stream operators serve only to make a failed
 * comparison readable.
 */
#include "ui/layout_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tavi {

// Both operators stand outside the unnamed namespace so that GoogleTest finds them by the
// namespace of their argument; without them a failure would print raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutBox& b) {
  return out << "{" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << "}";
}
std::ostream& operator<<(std::ostream& out, const LayoutSize& s) { return out << s.width << " x " << s.height; }

namespace {

// An upper limit for the space kept after growth; a smaller designed gap is kept as it is. A
// control that grows to 55 moves a neighbour designed 10 away to 55 + 6 = 61, but in the row
// spaced by 2 the next control goes to 20 + 2 = 22.
constexpr int kGap = 6;
constexpr LayoutSize kClient{100, 60};

// The box of an item in a group is relative to that group, both going in and coming out.
struct FitCase {
  const char* name;
  std::vector<FitItem> items;
  std::vector<LayoutBox> boxes;  // expected
  // A case names this only when the window has to grow. A right edge pushed to 105 with a designed
  // margin of 10 needs 105 + 6 = 111.
  LayoutSize client = kClient;   // expected
};

// Built on the first call and kept until the program ends, so the reference stays valid. In the
// diagonal case the designed gaps are 10 across and 4 down, so the second control moves right, to
// 40 + 6 = 46, and keeps its top at 14.
const std::vector<FitCase>& Cases() {
  static const std::vector<FitCase> cases = {
      {"everything fits: nothing moves or grows",
       {{{10, 10, 30, 10}, {20, 8}}, {{50, 10, 30, 10}, {30, 10}}, {{10, 30, 80, 24}, {}}},
       {{10, 10, 30, 10}, {50, 10, 30, 10}, {10, 30, 80, 24}}},
      {"too small a control grows right and down in its place",
       {{{10, 10, 30, 10}, {40, 14}}},
       {{10, 10, 40, 14}}},
      {"growth into the neighbour on the right moves it just clear by the smaller gap; the row below stays",
       {{{10, 10, 30, 10}, {45, 10}}, {{50, 10, 20, 10}, {}}, {{45, 30, 20, 10}, {}}},
       {{10, 10, 45, 10}, {61, 10, 20, 10}, {45, 30, 20, 10}}},
      {"growth that still leaves the gap moves nobody",
       {{{10, 10, 30, 10}, {34, 10}}, {{50, 10, 20, 10}, {}}},
       {{10, 10, 34, 10}, {50, 10, 20, 10}}},
      {"a control on the left stays where it is",
       {{{10, 10, 20, 10}, {}}, {{40, 10, 30, 10}, {50, 10}}},
       {{10, 10, 20, 10}, {40, 10, 50, 10}}},
      {"the moves pass along a row",
       {{{0, 0, 10, 10}, {20, 10}}, {{12, 0, 10, 10}, {}}, {{24, 0, 10, 10}, {}}},
       {{0, 0, 20, 10}, {22, 0, 10, 10}, {34, 0, 10, 10}}},
      {"a taller control pushes the one below it down",
       {{{10, 10, 30, 10}, {30, 20}}, {{10, 25, 30, 10}, {}}},
       {{10, 10, 30, 20}, {10, 35, 30, 10}}},
      {"diagonal neighbours part along the axis the design kept them further apart on",
       {{{0, 0, 20, 10}, {40, 30}}, {{30, 14, 10, 10}, {}}},
       {{0, 0, 40, 30}, {46, 14, 10, 10}}},
      {"a control lined up in a column with one that moves aside moves along",
       {{{0, 0, 20, 10}, {30, 10}}, {{25, 0, 10, 10}, {}}, {{25, 20, 10, 10}, {}}},
       {{0, 0, 30, 10}, {35, 0, 10, 10}, {35, 20, 10, 10}}},
      {"a control lined up in a row with one pushed down moves along",
       {{{0, 0, 10, 10}, {10, 20}}, {{0, 15, 10, 10}, {}}, {{20, 15, 10, 10}, {}}},
       {{0, 0, 10, 20}, {0, 25, 10, 10}, {20, 25, 10, 10}}},
      {"a control lined up on its right edge with one that grows grows along, on the left edge it stays",
       {{{0, 0, 20, 10}, {30, 10}}, {{0, 20, 20, 10}, {}}, {{10, 40, 10, 10}, {}}},
       {{0, 0, 30, 10}, {0, 20, 30, 10}, {10, 40, 20, 10}}},
      {"a control lined up on its bottom edge with a taller one grows along",
       {{{0, 0, 10, 10}, {10, 20}}, {{20, 5, 10, 5}, {}}},
       {{0, 0, 10, 20}, {20, 5, 10, 15}}},
      {"controls the design lays over one another keep sharing their place",
       {{{10, 10, 30, 10}, {50, 10}}, {{20, 12, 10, 5}, {}}},
       {{10, 10, 50, 10}, {20, 12, 10, 5}}},
      {"growth past the client area widens the window, keeping the smaller margin",
       {{{60, 10, 30, 10}, {45, 10}}},
       {{60, 10, 45, 10}},
       {111, 60}},
      {"growth past the bottom makes the window taller",
       {{{10, 40, 30, 10}, {30, 18}}},
       {{10, 40, 30, 18}},
       {100, 64}},
      {"growth inside a group grows the group, which moves its neighbour and widens the window",
       {{{10, 10, 40, 30}, {}}, {{5, 5, 30, 10}, {40, 10}, 0}, {{56, 10, 40, 30}, {}}},
       {{10, 10, 50, 30}, {5, 5, 40, 10}, {66, 10, 40, 30}},
       {110, 60}},
  };
  return cases;
}

TEST(LayoutFit, GrowsMovesAndWidensAsTheCaptionsAsk) {
  for (const FitCase& c : Cases()) {
    // Adds the name of the case to any failure below. The checks do not stop the loop, so one run
    // reports every case that fails.
    SCOPED_TRACE(c.name);
    const FitResult fit = FitLayout(c.items, kClient, kGap);
    EXPECT_EQ(fit.boxes, c.boxes);
    EXPECT_EQ(fit.client, c.client);
  }
}

}  // namespace
}  // namespace tavi

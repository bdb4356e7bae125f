#pragma once
// Makes room where a caption outgrows the design at a larger scaling: what is
// too small grows, what then stands in its way moves aside, and what holds it
// (a group, the window) grows along. Boxes in, boxes out, apart from any window.
#include <vector>

namespace tavi {

struct LayoutBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const LayoutBox&) const = default;
};

struct LayoutSize {
  int width = 0;
  int height = 0;
  bool operator==(const LayoutSize&) const = default;
};

// A control as the design places it at the current scaling, in its host's
// client coordinates, and the least size that shows its caption whole.
struct FitItem {
  LayoutBox box;
  LayoutSize needed;
  int host = -1;  // index of the item it lies in; -1 for the window itself
};

struct FitResult {
  std::vector<LayoutBox> boxes;  // one for each item, in the items' order
  LayoutSize client;             // the window's client area
};

// Every item gets at least its needed size, growing right and down. An item
// that by the design lies right of (or below) another one in the same host
// keeps at least the smaller of the design's distance and `gap` from it, and
// moves right (down) no further than that asks; where the design has it both
// right of and below the other, it moves along the axis on which the design
// kept them further apart. Items that the design lines up on an edge stay
// lined up, moving along on their left and top edges and growing along on
// their right and bottom ones; items that it lays over one another keep
// sharing their place. A host, and the window around everything, grows to
// keep each of its items at least the smaller of the design's distance and
// `gap` from its right and bottom edges.
// When everything fits, every box and the client area stay as they were.
FitResult FitLayout(const std::vector<FitItem>& items, LayoutSize client, int gap);

}  // namespace tavi

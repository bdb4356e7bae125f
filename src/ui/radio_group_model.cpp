/*
 * Plain integer arithmetic: a selection held within its limits, and item rectangles worked out
 * from the group's size.
 */
#include "ui/radio_group_model.h"

#include <algorithm>

namespace tavi {

RadioSelection::RadioSelection(int count, int initial) : count_(count), index_(-1) {
  index_ = std::clamp(initial, -1, count_ - 1);
}

std::optional<int> RadioSelection::Set(int requested) {
  const int clamped = std::clamp(requested, -1, count_ - 1);
  if (clamped == index_) return std::nullopt;
  index_ = clamped;
  return index_;
}

std::vector<ItemRect> LayOutRadioItems(int count, int columns, int groupWidth, int groupHeight,
                                       int captionHeight) {
  std::vector<ItemRect> rects;
  if (count <= 0) return rects;
  columns = std::max(columns, 1);
  // Rounded up: 5 items in 2 columns take 3 rows, so items 3 and 4 start the second column.
  const int rows = (count + columns - 1) / columns;
  const int usableHeight = groupHeight - captionHeight - 5;
  const int rowHeight = usableHeight / rows;
  // Half the pixels left over by the row division go above the first row: height 100, caption 15
  // and 3 rows give 80 usable, rows of 26 and a first top of 17.
  const int firstTop = (usableHeight % rows) / 2 + captionHeight + 1;
  const int columnWidth = (groupWidth - 10) / columns;
  for (int i = 0; i < count; ++i) {
    rects.push_back({8 + (i / rows) * columnWidth, firstTop + (i % rows) * rowHeight, columnWidth,
                     rowHeight});
  }
  return rects;
}

}  // namespace tavi

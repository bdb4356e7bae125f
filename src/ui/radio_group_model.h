#pragma once
// How a radio group chooses and places its items, apart from any window.
#include <optional>
#include <vector>

namespace tavi {

struct ItemRect {
  int left;
  int top;
  int width;
  int height;
};

// The selected index of a group of `count` items; -1 means none is selected.
class RadioSelection {
 public:
  explicit RadioSelection(int count, int initial = -1);

  int index() const { return index_; }
  int count() const { return count_; }

  // Clamps `requested` into -1 .. count-1. Returns the new index when it
  // differs from the old one (the group's click handler then runs), nothing
  // when the group already had it.
  std::optional<int> Set(int requested);

 private:
  int count_;
  int index_;
};

// Places `count` items in `columns` columns, filled column by column, inside
// a group of the given size whose caption font is `captionHeight` high.
std::vector<ItemRect> LayOutRadioItems(int count, int columns, int groupWidth, int groupHeight,
                                       int captionHeight);

}  // namespace tavi

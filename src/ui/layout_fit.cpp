#include "ui/layout_fit.h"

#include <algorithm>
#include <cstddef>

namespace tavi {

namespace {

enum class Axis { kNone, kAcross, kDown };

// How the design keeps `b` clear of `a`: right of it or below it, and by how
// much at least. None when `b` lies left of or above `a`, or over it.
struct Clearance {
  Axis axis = Axis::kNone;
  int distance = 0;
};

Clearance ClearanceOf(const LayoutBox& a, const LayoutBox& b, int gap) {
  const int across = b.left - a.right();
  const int down = b.top - a.bottom();
  if (across < 0 && down < 0) return {};
  if (across >= down) return {Axis::kAcross, std::min(across, gap)};
  return {Axis::kDown, std::min(down, gap)};
}

bool SpansOverlap(int aStart, int aEnd, int bStart, int bEnd) { return aStart < bEnd && bStart < aEnd; }

// Items only ever move right and down and grow, each pushed by one that comes
// before it in the design or lined up with it, so the passes settle; the
// bound keeps a design whose items push one another in a circle from running on.
void KeepApartAndInLine(const std::vector<std::size_t>& members, const std::vector<LayoutBox>& design,
               std::vector<LayoutBox>& boxes, int gap) {
  const std::size_t passes = members.size() * members.size() + 1;
  for (std::size_t pass = 0; pass < passes; ++pass) {
    bool moved = false;
    const auto raise = [&moved](int& value, int to) {
      if (value >= to) return;
      value = to;
      moved = true;
    };
    for (const std::size_t a : members) {
      for (const std::size_t b : members) {
        if (a == b) continue;
        const LayoutBox& by = boxes[a];
        LayoutBox& pushed = boxes[b];
        const Clearance clearance = ClearanceOf(design[a], design[b], gap);
        if (clearance.axis == Axis::kAcross && SpansOverlap(by.top, by.bottom(), pushed.top, pushed.bottom()))
          raise(pushed.left, by.right() + clearance.distance);
        if (clearance.axis == Axis::kDown && SpansOverlap(by.left, by.right(), pushed.left, pushed.right()))
          raise(pushed.top, by.bottom() + clearance.distance);
        if (design[a].left == design[b].left) raise(pushed.left, by.left);
        if (design[a].top == design[b].top) raise(pushed.top, by.top);
        if (design[a].right() == design[b].right()) raise(pushed.width, by.right() - pushed.left);
        if (design[a].bottom() == design[b].bottom()) raise(pushed.height, by.bottom() - pushed.top);
      }
    }
    if (!moved) break;
  }
}

// The size a host needs to hold its items as far from its right and bottom
// edges as the design did, or `gap` where that was more.
LayoutSize Enclosing(LayoutSize designed, LayoutSize now, const std::vector<std::size_t>& members,
                     const std::vector<LayoutBox>& design, const std::vector<LayoutBox>& boxes, int gap) {
  for (const std::size_t m : members) {
    now.width = std::max(now.width, boxes[m].right() + std::min(designed.width - design[m].right(), gap));
    now.height = std::max(now.height, boxes[m].bottom() + std::min(designed.height - design[m].bottom(), gap));
  }
  return now;
}

}  // namespace

FitResult FitLayout(const std::vector<FitItem>& items, LayoutSize client, int gap) {
  const std::size_t count = items.size();
  std::vector<LayoutBox> design;
  FitResult fit{{}, client};
  for (const FitItem& item : items) {
    design.push_back(item.box);
    LayoutBox grown = item.box;
    grown.width = std::max(grown.width, item.needed.width);
    grown.height = std::max(grown.height, item.needed.height);
    fit.boxes.push_back(grown);
  }

  // The items of each host; index `count` stands for the window.
  const auto hostOf = [&](std::size_t i) {
    const int host = items[i].host;
    return host >= 0 && static_cast<std::size_t>(host) < count && static_cast<std::size_t>(host) != i
               ? static_cast<std::size_t>(host)
               : count;
  };
  std::vector<std::vector<std::size_t>> members(count + 1);
  for (std::size_t i = 0; i < count; ++i) members[hostOf(i)].push_back(i);

  // Innermost hosts first: a host has its final size before its own
  // neighbours make way for it.
  std::vector<std::size_t> depth(count, 0);
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t h = hostOf(i); h != count && depth[i] <= count; h = hostOf(h)) ++depth[i];
  std::vector<std::size_t> hosts;
  for (std::size_t h = 0; h < count; ++h)
    if (!members[h].empty()) hosts.push_back(h);
  std::stable_sort(hosts.begin(), hosts.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });

  for (const std::size_t h : hosts) {
    KeepApartAndInLine(members[h], design, fit.boxes, gap);
    const LayoutSize size = Enclosing({design[h].width, design[h].height}, {fit.boxes[h].width, fit.boxes[h].height},
                                      members[h], design, fit.boxes, gap);
    fit.boxes[h].width = size.width;
    fit.boxes[h].height = size.height;
  }
  KeepApartAndInLine(members[count], design, fit.boxes, gap);
  fit.client = Enclosing(client, client, members[count], design, fit.boxes, gap);
  return fit;
}

}  // namespace tavi

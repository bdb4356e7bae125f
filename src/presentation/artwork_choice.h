#pragma once
// Which mascot and which frog picture a run shows. The choice is drawn once at
// start-up; the resource names it gives are those of the executable's pictures.
#include <string>

#include "presentation/random_source.h"

namespace tavi {

inline constexpr int kMascotCount = 4;
inline constexpr int kFrogCount = 2;

struct ArtworkChoice {
  int mascot = 0;  // 0 .. kMascotCount - 1
  int frog = 0;    // 0 .. kFrogCount - 1

  // "DRAVO1" .. "DRAVO4".
  std::wstring MascotResource() const;
  // "KBA1", "KBA2".
  std::wstring FrogResource() const;
};

// Draws the mascot first and then the frog: the order is part of the contract,
// because whatever draws next from the same source depends on it.
ArtworkChoice ChooseArtwork(RandomSource& random);

}  // namespace tavi

/*
 * Turns two random draws into picture resource names, adding one to each zero-based index, so a
 * mascot draw of 0 gives DRAVO1.
 */
#include "presentation/artwork_choice.h"

namespace tavi {

std::wstring ArtworkChoice::MascotResource() const { return L"DRAVO" + std::to_wstring(mascot + 1); }

std::wstring ArtworkChoice::FrogResource() const { return L"KBA" + std::to_wstring(frog + 1); }

ArtworkChoice ChooseArtwork(RandomSource& random) {
  ArtworkChoice choice;
  choice.mascot = random.NextBelow(kMascotCount);
  choice.frog = random.NextBelow(kFrogCount);
  return choice;
}

}  // namespace tavi

#pragma once
// When the capture folder is listed again. Listing thousands of captures
// every second costs the idle window a noticeable share of a core, so the
// window lists the folder only when something says it may have changed: a
// change notice of the system, or the folder's own stamp (a folder removed,
// made anew or put in the other's place, which a notice on the old folder
// cannot tell). A notice stays fired until it is armed again, so none is
// lost between two looks; a volume that gives none is listed at every look.
// No listing runs on a timetable alone: with thousands of captures it would
// hold up the window for as long as it takes.
#include <cstdint>

namespace tavi {

// What the system says of the folder itself.
struct FolderStamp {
  bool exists = false;
  std::uint64_t created = 0;
  std::uint64_t lastWrite = 0;

  bool operator==(const FolderStamp&) const = default;
};

// What one look at the folder finds, once a second while the window waits.
struct FolderLook {
  FolderStamp stamp;
  bool watched = false;    // a change notice is armed on the folder
  bool signalled = false;  // and it has fired since it was armed
};

struct RescanStep {
  bool list = false;     // list the folder again now
  bool rewatch = false;  // arm a new change notice on the folder as it is now

  bool operator==(const RescanStep&) const = default;
};

// `listed`: the stamp of the folder at its last listing.
RescanStep NextRescanStep(const FolderStamp& listed, const FolderLook& now);

}  // namespace tavi

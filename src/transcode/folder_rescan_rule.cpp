#include "transcode/folder_rescan_rule.h"

namespace tavi {

RescanStep NextRescanStep(const FolderStamp& listed, const FolderLook& now) {
  // Another folder, or none: the notice watched the one before.
  if (now.stamp != listed) return {.list = true, .rewatch = now.stamp.exists};
  if (!now.stamp.exists) return {};
  // A volume that gives no notices is listed every time, as if each look found a change.
  if (!now.watched) return {.list = true, .rewatch = true};
  return {.list = now.signalled};
}

}  // namespace tavi

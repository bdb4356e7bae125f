/*
 * Runs NextRescanStep over a table that pairs the stamp of the last listing with the folder's look
 * now, and expects exactly the step each row names.
 */
#include "transcode/folder_rescan_rule.h"

#include <gtest/gtest.h>

namespace {

using tavi::FolderLook;
using tavi::FolderStamp;
using tavi::RescanStep;

// The rows change one time at a time: 201 for 200 is a later write alone, 300 for 100 a new
// creation alone, so each must be noticed by itself.
constexpr FolderStamp kListed{.exists = true, .created = 100, .lastWrite = 200};
constexpr FolderStamp kMissing{};

struct Case {
  const char* what;
  FolderStamp listed;
  FolderLook now;
  RescanStep step;
};

TEST(FolderRescanRule, ListsOnlyWhenSomethingSaysTheFolderChanged) {
  const Case cases[] = {
      {"nothing happened", kListed, {kListed, true, false}, {}},
      {"the notice fired", kListed, {kListed, true, true}, {.list = true}},
      {"an entry came or went", kListed, {{true, 100, 201}, true, false}, {.list = true, .rewatch = true}},
      {"the folder was made anew", kListed, {{true, 300, 200}, true, false}, {.list = true, .rewatch = true}},
      {"the folder went", kListed, {kMissing, true, false}, {.list = true}},
      {"the folder is still missing", kMissing, {kMissing, false, false}, {}},
      {"the folder came", kMissing, {kListed, false, false}, {.list = true, .rewatch = true}},
      {"a volume without notices", kListed, {kListed, false, false}, {.list = true, .rewatch = true}},
  };
  // An EXPECT lets the rows after a failing one still run.
  for (const Case& c : cases) EXPECT_EQ(tavi::NextRescanStep(c.listed, c.now), c.step) << c.what;
}

}  // namespace

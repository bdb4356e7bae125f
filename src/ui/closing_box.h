#pragma once
// The box that ends a batch that ran to its end.
#include <cstddef>
#include <optional>
#include <string>

#include "transcode/batch_runner.h"

namespace tavi {

// The most files a closing box names in each of its lists: the rest are
// counted, and listed in the batch's text file, so that the box stays
// readable and fits the screen however many files failed.
inline constexpr std::size_t kClosingBoxMostNamed = 20;

struct ClosingBox {
  std::wstring text;
  bool warning = false;  // a warning icon when a file failed, else the information icon
  // The batch's last output, selected when "Open folder" opens the transcode
  // folder; empty when the batch made none.
  std::wstring lastOutput;
  // The same text with every file named: what the batch's text file holds.
  std::wstring fullText;
  // The box left files out of a list: it should say where the whole list is.
  bool leavesOut = false;
};

// "Render is FINISHED!!!", then for a batch stopped early how many of its
// files were done ("Stopped after 1 of 3 files."), then how many captures were left out as transcoded already ("2 captures
// already transcoded were skipped."), then one line per failed file
// ("<entry>: <reason> (log: <path>)", the log part only when there is a log),
// then the logs of finished files that kept their temporary name. Each list
// names at most `mostNamed` files, followed by "… and K more." for the rest.
ClosingBox ClosingBoxFor(const TranscodeBatchReport& report, std::size_t mostNamed = kClosingBoxMostNamed);

// Ends a box that left files out with where the whole list is: the text
// file's path, or, when it could not be written, that it is missing.
void AddWholeListPlace(ClosingBox& box, const std::optional<std::wstring>& textFile);

}  // namespace tavi

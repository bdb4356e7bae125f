#pragma once
// The box that ends a batch that ran to its end.
#include <string>

#include "transcode/batch_runner.h"

namespace tavi {

struct ClosingBox {
  std::wstring text;
  bool warning = false;  // a warning icon when a file failed, else the information icon
  // The batch's last output, selected when "Open folder" opens the transcode
  // folder; empty when the batch made none.
  std::wstring lastOutput;
};

// "Render is FINISHED!!!", then for a batch stopped early how many of its
// files were done ("Stopped after 1 of 3 files."), then how many captures were left out as transcoded already ("2 captures
// already transcoded were skipped."), then one line per failed file
// ("<entry>: <reason> (log: <path>)", the log part only when there is a log),
// then the logs of finished files that kept their temporary name.
ClosingBox ClosingBoxFor(const TranscodeBatchReport& report);

}  // namespace tavi

#pragma once
// Which NVENC encoders the start-up test encodes found working.
namespace tavi {

struct NvencSupport {
  bool h264 = false;
  bool hevc = false;
  bool any() const { return h264 || hevc; }
};

}  // namespace tavi

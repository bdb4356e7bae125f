#pragma once
// Digital silence played into the default wave-out device for as long as the
// object lives. The sound tests record the monitor of the null sink; with
// this, the sink always has one stream playing into it, whether or not the
// program under test holds a sound device at the moment, so what the
// recording goes through does not change when the program closes its device.
// Silence adds nothing to what is measured.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

namespace tavi::test {

class SilentPlayback {
 public:
  SilentPlayback();
  SilentPlayback(const SilentPlayback&) = delete;
  SilentPlayback& operator=(const SilentPlayback&) = delete;
  ~SilentPlayback();

  bool playing() const { return device_ != nullptr; }

 private:
  HWAVEOUT device_ = nullptr;
  std::vector<std::int16_t> samples_;
  WAVEHDR header_{};
};

}  // namespace tavi::test

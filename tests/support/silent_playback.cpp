#include "silent_playback.h"

#include "test_wave_format.h"

namespace tavi::test {

SilentPlayback::SilentPlayback() {
  const WAVEFORMATEX format = TestWaveFormat();
  if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    device_ = nullptr;
    return;
  }
  // One second of zeros, looped until the reset in the destructor: the
  // stream never runs dry, so it never stops and starts again.
  samples_.assign(static_cast<size_t>(kTestSoundRate) * kTestSoundChannels, 0);
  header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
  header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(std::int16_t));
  header_.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
  header_.dwLoops = INFINITE;
  if (waveOutPrepareHeader(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR ||
      waveOutWrite(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR) {
    waveOutClose(device_);
    device_ = nullptr;
  }
}

SilentPlayback::~SilentPlayback() {
  if (!device_) return;
  waveOutReset(device_);
  waveOutUnprepareHeader(device_, &header_, sizeof(header_));
  waveOutClose(device_);
}

}  // namespace tavi::test

#pragma once
// The one sound format the test rig plays and records in: 16-bit stereo PCM
// at 44.1 kHz, what the sink runs at, so nothing is converted on the way.
#include <windows.h>
#include <mmsystem.h>

namespace tavi::test {

inline constexpr int kTestSoundRate = 44100;
inline constexpr int kTestSoundChannels = 2;

inline WAVEFORMATEX TestWaveFormat() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kTestSoundChannels;
  format.nSamplesPerSec = kTestSoundRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = kTestSoundChannels * 2;
  format.nAvgBytesPerSec = kTestSoundRate * format.nBlockAlign;
  return format;
}

}  // namespace tavi::test

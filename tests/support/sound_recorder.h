#pragma once
// Records what the sound server plays, through the default capture device
// (in the test run: the monitor of the null sink every program plays into),
// and measures the level of any stretch of it. Recording runs from
// construction to destruction on a thread of its own, with silence playing
// into the default device meanwhile (see SilentPlayback).
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "silent_playback.h"
#include "test_wave_format.h"

namespace tavi::test {

using Clock = std::chrono::steady_clock;

// What a recording counts as silence: a stopped player leaves digital zero
// (the floor below); the quietest stretch of the music is far above this.
inline constexpr double kSilentDb = -60.0;
inline constexpr double kAudibleDb = -40.0;
inline constexpr double kFloorDb = -120.0;

class SoundRecorder {
 public:
  SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;
  ~SoundRecorder();

  // Empty when recording runs; else why it could not start.
  const std::wstring& error() const { return error_; }
  // How far the recording has come, for a failure message: the seconds
  // recorded, the buffers they came in, and how long ago the last one came.
  std::string Progress() const;

  // RMS level in dB below full scale of what sounded between two moments
  // (both channels; kFloorDb for digital silence). Waits, at most `timeout`,
  // until the recording reaches `to`; nullopt when it does not.
  std::optional<double> LevelDb(Clock::time_point from, Clock::time_point to,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // The longest run of 10 ms blocks quieter than `thresholdDb` between two
  // moments, or nullopt as above.
  std::optional<std::chrono::milliseconds> LongestQuietRun(Clock::time_point from, Clock::time_point to,
                                                           double thresholdDb) const;

 private:
  static constexpr int kRate = kTestSoundRate;
  static constexpr int kChannels = kTestSoundChannels;
  static constexpr int kBuffers = 8;
  static constexpr int kFramesPerBuffer = kRate / 50;  // 20 ms each

  void Run();
  // Frame index of a moment, by the clock of the recording's first frame.
  long long FrameAt(Clock::time_point t) const;
  bool WaitForFrames(long long frames, std::chrono::milliseconds timeout) const;
  double BlockDb(long long first, long long count) const;  // caller holds mutex_

  std::wstring error_;
  SilentPlayback silence_;  // started before the recording, ended after it
  HWAVEIN device_ = nullptr;
  HANDLE event_ = nullptr;
  std::vector<std::vector<std::int16_t>> buffers_;
  std::vector<WAVEHDR> headers_;
  std::thread thread_;
  bool stopping_ = false;  // written before the thread is joined, read by it under mutex_

  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;  // interleaved, from the first buffer on
  Clock::time_point recordingStart_{};
  long long buffersIn_ = 0;
  Clock::time_point lastBuffer_{};
};

}  // namespace tavi::test

/*
 * Records through a ring of wave-in buffers and measures the level of any stretch of the
 * recording. The device signals an event, and the thread in Run copies each finished buffer to
 * samples_ and queues it again; the first copy also fixes the moment of frame zero. LevelDb and
 * LongestQuietRun turn moments into frame indexes by that clock, wait until the frames are in, and
 * compute the level under mutex_, which guards the samples and their clock.
 */
#include "sound_recorder.h"

#include <cmath>
#include <cstdio>

namespace tavi::test {

SoundRecorder::SoundRecorder() {
  if (!silence_.playing()) {
    error_ = L"no wave-out device to keep a stream playing into the sink (" + std::to_wstring(waveOutGetNumDevs()) +
             L" devices)";
    return;
  }
  const WAVEFORMATEX format = TestWaveFormat();
  event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const MMRESULT opened = waveInOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event_), 0,
                                     CALLBACK_EVENT);
  if (opened != MMSYSERR_NOERROR) {
    device_ = nullptr;
    error_ = L"no capture device (waveInOpen " + std::to_wstring(opened) + L", " +
             std::to_wstring(waveInGetNumDevs()) + L" devices)";
    return;
  }
  // Both vectors get their final size before the device learns any address; growing them later
  // would move memory it writes to.
  buffers_.assign(kBuffers, std::vector<std::int16_t>(kFramesPerBuffer * kChannels));
  headers_.assign(kBuffers, WAVEHDR{});
  for (int i = 0; i < kBuffers; ++i) {
    headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
    headers_[i].dwBufferLength = static_cast<DWORD>(buffers_[i].size() * sizeof(std::int16_t));
    waveInPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
    waveInAddBuffer(device_, &headers_[i], sizeof(WAVEHDR));
  }
  thread_ = std::thread([this] { Run(); });
  waveInStart(device_);
}

SoundRecorder::~SoundRecorder() {
  if (device_) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    SetEvent(event_);
    // The thread ends first, so it cannot queue a buffer again after the reset has handed them all
    // back. Only buffers off the queue can be unprepared, and the device closes only once none are
    // queued.
    thread_.join();
    waveInReset(device_);
    for (WAVEHDR& header : headers_) waveInUnprepareHeader(device_, &header, sizeof(WAVEHDR));
    waveInClose(device_);
  }
  if (event_) CloseHandle(event_);
}

void SoundRecorder::Run() {
  int next = 0;  // buffers come back in the order they were added
  for (;;) {
    WaitForSingleObject(event_, 100);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    // Signals that come close together merge into one, so the flags tell how many buffers are
    // finished, not the number of wake-ups.
    while (headers_[next].dwFlags & WHDR_DONE) {
      WAVEHDR& header = headers_[next];
      const auto* data = reinterpret_cast<const std::int16_t*>(header.lpData);
      const size_t count = header.dwBytesRecorded / sizeof(std::int16_t);
      {
        // A full first buffer holds 882 frames, which puts the start 882 * 1,000,000 / 44,100 =
        // 20,000 microseconds back.
        std::lock_guard lock(mutex_);
        // The clock of the recording: its first frame sounded one buffer before now.
        if (samples_.empty() && count > 0)
          recordingStart_ = Clock::now() - std::chrono::microseconds(1'000'000LL * (count / kChannels) / kRate);
        samples_.insert(samples_.end(), data, data + count);
        ++buffersIn_;
        lastBuffer_ = Clock::now();
      }
      // Cleared so that the loop, when it comes round to this header again, does not take old data
      // for new.
      header.dwFlags &= ~WHDR_DONE;
      header.dwBytesRecorded = 0;
      waveInAddBuffer(device_, &header, sizeof(WAVEHDR));
      next = (next + 1) % kBuffers;
    }
  }
}

std::string SoundRecorder::Progress() const {
  std::lock_guard lock(mutex_);
  char text[128];
  std::snprintf(text, sizeof text, "recorded %.2f s in %lld buffers, the last %.2f s ago",
                static_cast<double>(samples_.size() / kChannels) / kRate, buffersIn_,
                buffersIn_ ? std::chrono::duration<double>(Clock::now() - lastBuffer_).count() : 0.0);
  return text;
}

// Moments before the first frame count as frame 0; 1.5 s after it is frame 66,150. The caller
// holds mutex_, since Run sets recordingStart_.
long long SoundRecorder::FrameAt(Clock::time_point t) const {
  const auto offset = std::chrono::duration_cast<std::chrono::microseconds>(t - recordingStart_).count();
  return offset <= 0 ? 0 : offset * kRate / 1'000'000;
}

bool SoundRecorder::WaitForFrames(long long frames, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (!samples_.empty() && static_cast<long long>(samples_.size() / kChannels) >= frames) return true;
    }
    if (Clock::now() >= deadline || !device_) return false;
    Sleep(10);
  }
}

// The range must be recorded already and count above zero, as the sum is divided by it. A steady
// sample value of 16384 is half of full scale, about -6 dB.
double SoundRecorder::BlockDb(long long first, long long count) const {
  double sum = 0;
  const size_t begin = static_cast<size_t>(first) * kChannels;
  const size_t end = static_cast<size_t>(first + count) * kChannels;
  for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
  const double rms = std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0;
  return rms > 0 ? std::max(20.0 * std::log10(rms), kFloorDb) : kFloorDb;
}

std::optional<double> SoundRecorder::LevelDb(Clock::time_point from, Clock::time_point to,
                                             std::chrono::milliseconds timeout) const {
  if (!device_ || to <= from) return std::nullopt;
  // The frame index of `to` is known only once the first buffer is in.
  if (!WaitForFrames(1, timeout)) return std::nullopt;
  long long last;
  {
    std::lock_guard lock(mutex_);
    last = FrameAt(to);
  }
  // WaitForFrames locks mutex_ itself, so it is called with the lock released. Samples are only
  // ever appended, so the frames it saw are still there afterwards.
  if (!WaitForFrames(last, timeout)) return std::nullopt;
  std::lock_guard lock(mutex_);
  const long long first = FrameAt(from);
  if (last <= first) return std::nullopt;
  return BlockDb(first, last - first);
}

std::optional<std::chrono::milliseconds> SoundRecorder::LongestQuietRun(Clock::time_point from, Clock::time_point to,
                                                                        double thresholdDb) const {
  // Called for its checks and its wait; the level itself is dropped. It takes mutex_, so it has to
  // come before the lock below.
  if (!LevelDb(from, to)) return std::nullopt;
  std::lock_guard lock(mutex_);
  constexpr long long kBlock = kRate / 100;
  long long run = 0, longest = 0;
  // A rest shorter than one block of 441 frames is left out. Blocks that are quiet, quiet, loud,
  // quiet give a longest run of 2, which is 20 ms.
  for (long long frame = FrameAt(from); frame + kBlock <= FrameAt(to); frame += kBlock) {
    run = BlockDb(frame, kBlock) < thresholdDb ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return std::chrono::milliseconds(longest * 10);
}

}  // namespace tavi::test

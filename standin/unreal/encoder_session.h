#pragma once
// One capture: the encoder process and the worker thread that feeds it frames
// through a pipe on its standard input, so a slow encoder never holds up the
// window. Ending the input lets the encoder finish its file; every wait for it
// is bounded and ends, if need be, by terminating the encoder by its handle.
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "unique_handle.h"

namespace unreal_standin {

struct CaptureResult {
  DWORD exitCode = 0;
  bool killed = false;       // the encoder was terminated by force
  long long frames = 0;      // frames the encoder accepted
  std::string encoderOutput;  // the end of what the encoder printed
};

class EncoderSession {
 public:
  struct Options {
    long long frameLimit = 0;  // 0: until stopped
    bool realTime = true;      // pace the frames at the picture's rate, else as fast as they are taken
    HWND notify = nullptr;     // receives `doneMessage` once the encoder has ended
    UINT doneMessage = 0;
  };

  // Starts `commandLine` (its program `encoder`) hidden, in `workingDir`, with
  // this process's environment. Null with `error` set when it cannot start.
  static std::unique_ptr<EncoderSession> Start(const std::wstring& encoder, const std::wstring& commandLine,
                                               const std::wstring& workingDir, const Options& options,
                                               std::wstring& error);
  EncoderSession(const EncoderSession&) = delete;
  EncoderSession& operator=(const EncoderSession&) = delete;
  ~EncoderSession();

  // Ends the input after the current frame; the done message follows once the
  // encoder has finished (or been terminated after a minute).
  void RequestStop();
  bool stopRequested() const { return stopRequested_; }
  // Terminates the encoder, which also frees a worker stuck writing to it.
  void Kill();
  long long frames() const { return frames_; }
  // Call after the done message: collects the worker and the encoder's result.
  CaptureResult Finish();

 private:
  EncoderSession() = default;
  void Feed(UniqueHandle pipe, Options options);

  UniqueHandle process_;
  UniqueHandle stopEvent_;
  UniqueHandle finishedEvent_;
  UniqueHandle output_;  // the encoder's stdout and stderr, a temporary file
  std::thread worker_;
  std::atomic<long long> frames_{0};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> killed_{false};
  DWORD exitCode_ = 0;  // written by the worker before it signals finishedEvent_
};

}  // namespace unreal_standin

#pragma once
// A private pipe that a child writes its progress report into by name
// ("\\.\pipe\..."), read without blocking while the front end waits for the
// child and keeps its window live.
#include <windows.h>

#include <memory>
#include <string>

#include "base/unique_handle.h"

namespace tavi {

class ProgressPipe {
 public:
  // A pipe under a fresh name that no other process had made first; null
  // when the system refuses one.
  static std::unique_ptr<ProgressPipe> Create();
  // Listens on `pipe` (made by Create) for its one writer.
  ProgressPipe(std::wstring name, UniqueHandle pipe, UniqueHandle event);
  ProgressPipe(const ProgressPipe&) = delete;
  ProgressPipe& operator=(const ProgressPipe&) = delete;
  // Waits until no read is pending: the system writes into this object.
  ~ProgressPipe();

  const std::wstring& name() const { return name_; }
  // Signalled when a connection or a read has completed; Collect() then
  // takes the bytes and starts the next read. Unsignalled for good once the
  // writer has closed its end.
  HANDLE event() const { return event_.get(); }
  // The bytes that have arrived since the last call, without waiting.
  std::string Collect();

 private:
  // Starts the next read; false when the pipe has ended.
  bool StartRead();
  void End();

  enum class State { kConnecting, kReading, kEnded };
  std::wstring name_;
  UniqueHandle pipe_;
  UniqueHandle event_;
  OVERLAPPED overlapped_{};
  State state_ = State::kConnecting;
  char buffer_[4096];
};

}  // namespace tavi

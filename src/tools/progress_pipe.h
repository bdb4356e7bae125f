#pragma once
// A private pipe that a child writes into, read without blocking while the
// program waits for the child: the encoder writes its progress report into
// it by name ("\\.\pipe\..."), a tool its output through an inherited handle.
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
  // The pipe's write end for a child to inherit as its standard output; the
  // caller closes its own copy once the child has started. Null when it
  // cannot be opened.
  UniqueHandle OpenInheritableWriteEnd() const;
  // The writer has closed its end and every byte has been collected.
  bool ended() const { return state_ == State::kEnded; }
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

#include "tools/progress_pipe.h"

namespace tavi {

namespace {

// Room for many blocks of the report, so that a child never waits on a
// front end busy with something else for a while.
constexpr DWORD kPipeBuffer = 64 * 1024;

// Unique in this process and among processes; the first-instance flag
// refuses a name that exists already.
std::wstring FreshPipeName() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return L"\\\\.\\pipe\\tavimorunder-progress-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(static_cast<unsigned long long>(counter.QuadPart));
}

}  // namespace

std::unique_ptr<ProgressPipe> ProgressPipe::Create() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::wstring name = FreshPipeName();
    // Not inheritable (no security attributes): only the child that is told
    // the name opens it, and no other child holds a copy.
    UniqueHandle pipe(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                       0, kPipeBuffer, 0, nullptr));
    if (pipe.get() == INVALID_HANDLE_VALUE) {
      pipe.release();
      if (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_PIPE_BUSY) continue;  // name taken
      return nullptr;
    }
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return nullptr;
    return std::make_unique<ProgressPipe>(std::move(name), std::move(pipe), std::move(event));
  }
  return nullptr;
}

ProgressPipe::ProgressPipe(std::wstring name, UniqueHandle pipe, UniqueHandle event)
    : name_(std::move(name)), pipe_(std::move(pipe)), event_(std::move(event)) {
  overlapped_.hEvent = event_.get();
  if (ConnectNamedPipe(pipe_.get(), &overlapped_)) return;  // completed: the event is set
  const DWORD error = GetLastError();
  if (error == ERROR_PIPE_CONNECTED) {
    StartRead();  // the writer came first
  } else if (error != ERROR_IO_PENDING) {
    End();
  }
}

ProgressPipe::~ProgressPipe() {
  if (state_ == State::kEnded) return;
  CancelIoEx(pipe_.get(), &overlapped_);
  DWORD ignored = 0;
  GetOverlappedResult(pipe_.get(), &overlapped_, &ignored, TRUE);
}

void ProgressPipe::End() {
  state_ = State::kEnded;
  ResetEvent(event_.get());
}

bool ProgressPipe::StartRead() {
  state_ = State::kReading;
  if (ReadFile(pipe_.get(), buffer_, sizeof buffer_, nullptr, &overlapped_)) return true;
  if (GetLastError() == ERROR_IO_PENDING) return true;
  End();
  return false;
}

UniqueHandle ProgressPipe::OpenInheritableWriteEnd() const {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  const HANDLE end = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);
  return UniqueHandle(end == INVALID_HANDLE_VALUE ? nullptr : end);
}

std::string ProgressPipe::Collect() {
  std::string arrived;
  while (state_ != State::kEnded) {
    DWORD count = 0;
    if (!GetOverlappedResult(pipe_.get(), &overlapped_, &count, FALSE)) {
      if (GetLastError() == ERROR_IO_INCOMPLETE) break;
      End();  // the writer has closed its end
      break;
    }
    if (state_ == State::kReading) arrived.append(buffer_, count);
    if (!StartRead()) break;
  }
  return arrived;
}

}  // namespace tavi

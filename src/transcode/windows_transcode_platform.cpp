#include "transcode/windows_transcode_platform.h"

#include <windows.h>

#include "base/file_status.h"
#include "base/local_time.h"
#include "base/system_error_text.h"
#include "base/unique_handle.h"
#include "tools/process_runner.h"

namespace tavi {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

WindowsTranscodePlatform::WindowsTranscodePlatform(EncoderPriority priority)
    : encoderPriorityClass_(priority == EncoderPriority::kNormal ? NORMAL_PRIORITY_CLASS
                                                                 : BELOW_NORMAL_PRIORITY_CLASS) {}

std::optional<CalendarTime> WindowsTranscodePlatform::LastWriteLocalTime(const std::wstring& path) {
  const auto status = StatusOfFile(path);
  if (!status) return std::nullopt;
  FILETIME local{};
  SYSTEMTIME calendar{};
  if (!FileTimeToLocalFileTime(&status->lastWrite, &local) || !FileTimeToSystemTime(&local, &calendar))
    return CalendarTime{};  // no calendar date (past the year 30827): the names carry zeros
  return CalendarTimeOf(calendar);
}

// Opening it while refusing to share writing fails when another handle
// writes to it: Windows then reports a sharing violation.
bool WindowsTranscodePlatform::IsBeingWritten(const std::wstring& path) {
  const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.get() == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

// Without a console of its own, in its own folder.
DurationProbeRun WindowsTranscodePlatform::RunDurationProbe(const std::wstring& program, const std::wstring& arguments) {
  DurationProbeRun run;
  run.TimedOut = RunCaptureOutput(program, arguments, run.Printed, {.timeLimitMs = kDurationProbeLimitSeconds * 1000u}) ==
                 RunEnd::kTimedOut;
  return run;
}

std::optional<std::wstring> WindowsTranscodePlatform::OpenProgressChannel() {
  progressPipe_ = ProgressPipe::Create();
  if (!progressPipe_) return std::nullopt;
  return progressPipe_->name();
}

EncoderExit WindowsTranscodePlatform::RunEncoder(const std::wstring& commandLine, const std::wstring& ffreport,
                                                 const std::wstring& workingDir, EncoderProgressSink& progress) {
  // The log's name goes to this encoder alone, so no later probe or capture
  // overwrites the log by inheriting it.
  DWORD startError = 0;
  RunOptions options{.extra = EnvironmentVariable{L"FFREPORT", ffreport}, .workingDir = workingDir,
                     .startError = &startError, .priorityClass = encoderPriorityClass_};
  const std::unique_ptr<ProgressPipe> pipe = std::move(progressPipe_);
  const auto pass = [&] {
    const std::string arrived = pipe->Collect();
    if (!arrived.empty()) progress.Received(arrived);
  };
  const AlsoWaitFor reading{pipe ? pipe->event() : nullptr, pass};
  if (pipe) options.also = &reading;
  options.control = &encoderControl_;
  options.onPauseApplied = [&progress](bool paused) { progress.PauseApplied(paused); };
  // The console is there for whoever wants to read FFmpeg's output; opened
  // minimised and without the focus, it keeps the window's buttons and
  // progress in view.
  const DWORD exitCode = RunAndWait(commandLine, SW_SHOWMINNOACTIVE, options);
  if (startError) return {exitCode, SystemErrorReason(startError)};
  if (encoderControl_.abandoned()) return {exitCode, {}, true};
  if (pipe) pass();  // what the encoder wrote last, before it ended
  return {exitCode, {}};
}

void WindowsTranscodePlatform::SetEncoderPaused(bool paused) { encoderControl_.SetPaused(paused); }

void WindowsTranscodePlatform::AbandonEncoder() { encoderControl_.Abandon(); }

long long WindowsTranscodePlatform::MillisecondsNow() { return static_cast<long long>(GetTickCount64()); }

std::optional<std::uint64_t> WindowsTranscodePlatform::FileSize(const std::wstring& path) {
  const auto status = StatusOfFile(path);
  if (!status) return std::nullopt;
  return status->size;
}

std::optional<FileStamp> WindowsTranscodePlatform::StampOf(const std::wstring& path) {
  const auto status = StatusOfFile(path);
  if (!status) return std::nullopt;
  return FileStamp{status->size, (static_cast<std::uint64_t>(status->lastWrite.dwHighDateTime) << 32) |
                                     status->lastWrite.dwLowDateTime};
}

// A name the system cannot look up (such as one longer than a name may be)
// counts as free: the encoder then says what is wrong with it.
bool WindowsTranscodePlatform::PathExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WindowsTranscodePlatform::CreateNewFile(const std::wstring& path) {
  const UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.get() != INVALID_HANDLE_VALUE;
}

bool WindowsTranscodePlatform::MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  return MoveFileW(from.c_str(), to.c_str()) != FALSE;
}

void WindowsTranscodePlatform::RemoveFile(const std::wstring& path) { DeleteFileW(path.c_str()); }

namespace {

// Up to `maxBytes` bytes of a file, from its start or ending at its end.
std::string ReadFilePart(const std::wstring& path, std::size_t maxBytes, bool fromEnd) {
  const HANDLE opened =
      CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return {};
  const UniqueHandle file(opened);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return {};
  const auto total = static_cast<std::uint64_t>(size.QuadPart);
  const std::uint64_t wanted = total < maxBytes ? total : maxBytes;
  LARGE_INTEGER start{};
  start.QuadPart = fromEnd ? static_cast<LONGLONG>(total - wanted) : 0;
  if (!SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) return {};
  std::string bytes(static_cast<std::size_t>(wanted), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &read, nullptr) || read == 0)
      break;
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::string WindowsTranscodePlatform::ReadFileTail(const std::wstring& path, std::size_t maxBytes) {
  return ReadFilePart(path, maxBytes, /*fromEnd=*/true);
}

std::string WindowsTranscodePlatform::ReadFileHead(const std::wstring& path, std::size_t maxBytes) {
  return ReadFilePart(path, maxBytes, /*fromEnd=*/false);
}

void WindowsTranscodePlatform::MakeFolder(const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }

namespace {

bool IsDiskFullError(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

}  // namespace

// What the encoder would meet: a file of its own made there and a byte of it
// written through to the disk, under a hidden name of this program's that
// the system removes when the handle closes, however the program ends.
std::optional<FolderWriteFailure> WindowsTranscodePlatform::WriteFailureIn(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FolderWriteFailure{false, SystemErrorReason(GetLastError())};
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FolderWriteFailure{false, SystemErrorReason(ERROR_DIRECTORY)};
  if (const std::optional<std::uint64_t> free = FreeBytes(folder); free && *free == 0)
    return FolderWriteFailure{true, {}};
  const std::wstring probe = folder + L"\\.tavimorunder-write-check-" + std::to_wstring(GetCurrentProcessId());
  const UniqueHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return FolderWriteFailure{IsDiskFullError(error), SystemErrorReason(error)};
  }
  DWORD written = 0;
  if (!WriteFile(file.get(), "\0", 1, &written, nullptr) || !FlushFileBuffers(file.get())) {
    const DWORD error = GetLastError();
    return FolderWriteFailure{IsDiskFullError(error), SystemErrorReason(error)};
  }
  return std::nullopt;
}

std::optional<std::uint64_t> WindowsTranscodePlatform::FreeBytes(const std::wstring& folder) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW((folder + L"\\").c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

// Written beside, made durable, then moved over the old one in one step.
bool WindowsTranscodePlatform::WriteFileAtomically(const std::wstring& path, const std::string& bytes) {
  const std::wstring fresh = path + L".new";
  {
    const UniqueHandle file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !FlushFileBuffers(file.get()))
      return false;
  }
  return MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void WindowsTranscodePlatform::MakeHiddenFolder(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr))
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
}

// The folder is the program's own and flat: its files, then itself.
void WindowsTranscodePlatform::RemoveFolder(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileW((path + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

bool WindowsTranscodePlatform::AppendFiles(const std::vector<std::wstring>& from, const std::wstring& to) {
  const UniqueHandle target(
      CreateFileW(to.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (target.get() == INVALID_HANDLE_VALUE) return false;
  std::string buffer(1 << 16, '\0');
  for (const std::wstring& path : from) {
    const UniqueHandle source(
        CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (source.get() == INVALID_HANDLE_VALUE) continue;
    DWORD read = 0;
    while (ReadFile(source.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) {
      DWORD written = 0;
      if (!WriteFile(target.get(), buffer.data(), read, &written, nullptr) || written != read) return false;
    }
  }
  return true;
}

// The join is the last step of an encode, so it runs at the encoder's priority.
ToolRun WindowsTranscodePlatform::RunTool(const std::wstring& commandLine, const std::wstring& workingDir) {
  CollectedRun run = RunCollectingOutput(commandLine, workingDir, {.priorityClass = encoderPriorityClass_});
  if (run.end == RunEnd::kNotStarted) return {static_cast<std::uint32_t>(-1), SystemErrorReason(run.startError), {}};
  return {run.exitCode, {}, std::move(run.output)};
}

// The system only: a batch runs unattended, the screen may go dark.
void WindowsTranscodePlatform::KeepSystemAwake(bool on) {
  SetThreadExecutionState(on ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
}

}  // namespace tavi

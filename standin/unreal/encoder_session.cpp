/*
 * Runs the encoder as a hidden child process and feeds it rendered frames through a pipe from a
 * worker thread. Start prepares events, message file and pipe, launches the process and then hands
 * the pipe to Feed, which writes the stream until the frame limit, a stop request or a failed
 * write. Closing the pipe tells the encoder to complete its file; Feed waits for it, terminates it
 * if need be, and then signals and posts that it is done. The owner calls Finish after that for
 * the exit code, frame count and last messages.
 */
#include "encoder_session.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "avi_stream.h"
#include "picture.h"

namespace unreal_standin {
namespace {

using Clock = std::chrono::steady_clock;

// After the end of its input the encoder has 60 seconds to finish, and after a kill 10 more to
// disappear. The destructor waits for the sum, 70 seconds.
constexpr DWORD kFinishTimeoutMs = 60000;
constexpr DWORD kKilledTimeoutMs = 10000;
constexpr std::size_t kOutputTailBytes = 4000;

bool WriteAll(HANDLE pipe, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD chunk = DWORD(std::min<std::size_t>(size, 1 << 20));
    // The write blocks while the pipe is full, which holds the worker to the encoder's pace, and
    // fails once the encoder has closed its end.
    if (!WriteFile(pipe, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

std::wstring SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = text ? text : L"";
  LocalFree(text);
  // System messages end in a line break, which would split the sentence the callers build around
  // them.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return L"error " + std::to_wstring(code) + (message.empty() ? L"" : L": " + message);
}

// A temporary file for the encoder's messages, gone once the last handle closes.
UniqueHandle OpenOutputFile() {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"enc", 0, name)) return {};
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  return UniqueHandle(CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

// The encoder's inherited handle shares its file position with this one, so the seek must wait
// until the encoder has ended. Of 10000 bytes, the last 4000 are read from offset 6000.
std::string ReadTail(HANDLE file) {
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file, &size)) return {};
  const auto length = std::size_t(std::min<LONGLONG>(size.QuadPart, kOutputTailBytes));
  LARGE_INTEGER from{};
  from.QuadPart = size.QuadPart - LONGLONG(length);
  std::string tail(length, '\0');
  DWORD read = 0;
  if (!SetFilePointerEx(file, from, nullptr, FILE_BEGIN) || !ReadFile(file, tail.data(), DWORD(length), &read, nullptr))
    return {};
  tail.resize(read);
  return tail;
}

}  // namespace

std::unique_ptr<EncoderSession> EncoderSession::Start(const std::wstring& encoder, const std::wstring& commandLine,
                                                      const std::wstring& workingDir, const Options& options,
                                                      std::wstring& error) {
  std::unique_ptr<EncoderSession> session(new EncoderSession());
  // Both events are manual-reset: once set they stay set, so a stop requested while the worker is
  // busy writing is still seen at its next wait.
  session->stopEvent_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  session->finishedEvent_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  session->output_ = OpenOutputFile();

  // Only the encoder's end of the pipe is inheritable: were ours inherited
  // too, the encoder would never see the end of its input.
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!session->stopEvent_ || !session->finishedEvent_ || !CreatePipe(&readEnd, &writeEnd, &inheritable, 1 << 20)) {
    error = L"Could not prepare the encoder's input: " + SystemMessage(GetLastError()) + L".";
    return nullptr;
  }
  UniqueHandle encoderInput(readEnd);
  UniqueHandle pipe(writeEnd);
  SetHandleInformation(pipe.get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = encoderInput.get();
  startup.hStdOutput = session->output_.get();
  startup.hStdError = session->output_.get();
  PROCESS_INFORMATION info{};
  // CreateProcessW may modify the command line buffer, so it gets a copy.
  std::wstring mutableCommandLine = commandLine;
  if (!CreateProcessW(encoder.c_str(), mutableCommandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      workingDir.c_str(), &startup, &info)) {
    error = L"Could not start the encoder " + encoder + L": " + SystemMessage(GetLastError()) + L".";
    return nullptr;
  }
  CloseHandle(info.hThread);
  session->process_.reset(info.hProcess);
  // Our copy of the read end must go. While it is open, writes to the pipe do not fail after the
  // encoder has died, and the worker would block for good once the pipe is full.
  encoderInput.reset();

  // The thread starts last because Feed uses the process and event handles set above.
  session->worker_ = std::thread(&EncoderSession::Feed, session.get(), std::move(pipe), options);
  return session;
}

EncoderSession::~EncoderSession() {
  // There is no worker when Start failed or Finish has already joined it.
  if (!worker_.joinable()) return;
  RequestStop();
  if (WaitForSingleObject(finishedEvent_.get(), kFinishTimeoutMs + kKilledTimeoutMs) != WAIT_OBJECT_0) Kill();
  worker_.join();
}

void EncoderSession::RequestStop() {
  stopRequested_ = true;
  SetEvent(stopEvent_.get());
}

void EncoderSession::Kill() {
  killed_ = true;
  TerminateProcess(process_.get(), 1);
}

CaptureResult EncoderSession::Finish() {
  // After the join the worker changes none of these values any more, and its wait for the encoder
  // is over.
  if (worker_.joinable()) worker_.join();
  return CaptureResult{exitCode_, killed_, frames_, ReadTail(output_.get())};
}

void EncoderSession::Feed(UniqueHandle pipe, Options options) {
  const std::string header = AviStreamHeader(kPictureWidth, kPictureHeight, kFramesPerSecond);
  const std::string chunkHeader = AviFrameChunkHeader(kPictureWidth, kPictureHeight);
  const std::size_t pixelBytes = std::size_t(kPictureWidth) * kPictureHeight * 4;
  // One buffer serves all frames: the chunk header stays in front and only the pixels behind it
  // are replaced.
  std::string chunk(chunkHeader.size() + pixelBytes, '\0');
  std::memcpy(chunk.data(), chunkHeader.data(), chunkHeader.size());
  Picture picture;

  constexpr auto framePeriod = std::chrono::microseconds(1000000 / kFramesPerSecond);
  const auto start = Clock::now();
  bool open = WriteAll(pipe.get(), header.data(), header.size());
  for (long long frame = 0; open && (options.frameLimit == 0 || frame < options.frameLimit); ++frame) {
    DWORD waitMs = 0;
    if (options.realTime) {
      // Frames the encoder was too slow for (while it starts up, say) follow
      // as fast as it takes them, so the clip lasts as long as the capture did.
      const auto due = start + frame * framePeriod;
      const auto now = Clock::now();
      // Rounding up keeps a frame from being sent early: 1.2 ms left becomes a wait of 2. The
      // error does not add up, since due times count from the start and not from the previous
      // frame.
      if (due > now) waitMs = DWORD(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
    }
    // A wait of 0 still tests for a stop, so captures that do not run in real time can be ended
    // too.
    if (WaitForSingleObject(stopEvent_.get(), waitMs) == WAIT_OBJECT_0) break;
    RenderPicture(frame, true, picture);
    std::memcpy(chunk.data() + chunkHeader.size(), picture.data(), pixelBytes);
    open = WriteAll(pipe.get(), chunk.data(), chunk.size());
    // A frame counts only when its whole chunk was written.
    if (open) frames_ = frame + 1;
  }
  pipe.reset();  // end of input: the encoder writes the rest of the file and ends

  if (WaitForSingleObject(process_.get(), kFinishTimeoutMs) != WAIT_OBJECT_0) {
    Kill();
    WaitForSingleObject(process_.get(), kKilledTimeoutMs);
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  exitCode_ = code;
  SetEvent(finishedEvent_.get());
  // Posting does not wait for the window's thread. A sent message would deadlock if that thread
  // were already joining this one.
  if (options.notify) PostMessageW(options.notify, options.doneMessage, 0, 0);
}

}  // namespace unreal_standin

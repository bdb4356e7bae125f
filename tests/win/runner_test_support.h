#pragma once
// Shared by the tests of starting outside programs: the child program's
// command lines, the count a spinning child writes, and a watchdog for tests
// whose runner waits without a time limit.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/unique_handle.h"
#include "base_folder.h"
#include "wait.h"

namespace tavi::test {

inline fs::path ChildProgram() { return BinDir() / L"tavi_child_program.exe"; }

inline std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// A command line running the child program with `actions`.
inline std::wstring Child(const std::wstring& actions) { return Quoted(ChildProgram()) + L" " + actions; }

// The decimal number at the start of a file that a child may still be
// writing; 0 while the file is missing or empty.
inline unsigned long ReadNumber(const fs::path& file) {
  const UniqueHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  char text[32] = {};
  DWORD read = 0;
  if (handle.get() == INVALID_HANDLE_VALUE || !ReadFile(handle.get(), text, sizeof text - 1, &read, nullptr))
    return 0;
  return std::strtoul(text, nullptr, 10);
}

// Whether the count that a child's "spin" writes into `file` stands still
// for `span`: the child is held, or has ended.
inline bool HoldsStill(const fs::path& file, Duration span = std::chrono::milliseconds(300)) {
  const unsigned long before = ReadNumber(file);
  Sleep(static_cast<DWORD>(span.count()));
  return ReadNumber(file) == before;
}

// Ends the test program when a test outlives its bound: the runner waits
// without a time limit, so a fault in it would otherwise hang the run.
class Watchdog {
 public:
  explicit Watchdog(DWORD milliseconds)
      : milliseconds_(milliseconds),
        done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        thread_(CreateThread(nullptr, 0, &Watchdog::Watch, this, 0, nullptr)) {}
  ~Watchdog() {
    SetEvent(done_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static DWORD WINAPI Watch(void* self) {
    auto* dog = static_cast<Watchdog*>(self);
    if (WaitForSingleObject(dog->done_.get(), dog->milliseconds_) == WAIT_TIMEOUT) {
      fputs("process runner test did not end in time\n", stderr);
      fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
  }
  const DWORD milliseconds_;
  const UniqueHandle done_;
  const UniqueHandle thread_;  // last: it reads the others
};

// A process the test started, ended by its handle when the test ends, so a
// failing test leaves nothing running.
struct OwnedProcess {
  OwnedProcess() = default;
  explicit OwnedProcess(UniqueHandle process) : handle(std::move(process)) {}
  OwnedProcess(OwnedProcess&&) = default;
  OwnedProcess& operator=(OwnedProcess&&) = default;
  ~OwnedProcess() {
    if (handle) TerminateProcess(handle.get(), 1);
  }
  HANDLE get() const { return handle.get(); }

  UniqueHandle handle;
};

}  // namespace tavi::test

#pragma once
// Another process's own processor time so far (user + kernel, all its
// threads), in seconds.
#include <windows.h>

#include <filesystem>

namespace tavi::test {

// Under Wine, GetProcessTimes of another process counts only threads that
// have ended, so there the kernel's account of the Unix process that runs the
// program is read through drive Z: (/proc/<pid>/stat, found by the program's
// path as its command line starts, with or without ".exe");
// GetProcessTimes only where there is no /proc.
class ProcessorClock {
 public:
  ProcessorClock(HANDLE process, const std::filesystem::path& exe);

  bool fromProc() const { return !stat_.empty(); }
  double Seconds() const;

 private:
  HANDLE process_;
  std::filesystem::path stat_;
};

}  // namespace tavi::test

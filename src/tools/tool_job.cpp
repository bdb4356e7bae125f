#include "tools/tool_job.h"

#include "base/unique_handle.h"

namespace tavi {

namespace {

// Made on first use and never closed by hand: the handle closing as the
// process ends is what ends the tools. It is not inheritable, since a child
// holding a copy would keep every tool alive after the program.
HANDLE ToolJob() {
  static const UniqueHandle job = [] {
    UniqueHandle made(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (made && !SetInformationJobObject(made.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
      made.reset();
    return made;
  }();
  return job.get();
}

}  // namespace

bool PlaceInToolJob(HANDLE process) {
  const HANDLE job = ToolJob();
  return job && AssignProcessToJobObject(job, process);
}

DWORD OutlivingCreationFlags() {
  // Only the system knows whether that job lets children leave: the caller
  // tries and, refused, starts the child without this flag.
  BOOL inJob = FALSE;
  return IsProcessInJob(GetCurrentProcess(), nullptr, &inJob) && inJob ? CREATE_BREAKAWAY_FROM_JOB : 0;
}

}  // namespace tavi

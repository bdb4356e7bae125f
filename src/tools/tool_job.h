#pragma once
// The job that holds every tool the program starts for its own work. The
// system ends the job's processes when its last handle closes, and only this
// program holds one, so no tool outlives the program however it ends: closed,
// crashed or killed.
#include <windows.h>

namespace tavi {

// Places a child that was started with CREATE_SUSPENDED, and has not run yet,
// in the job, so whatever it starts lands there too. False when the system
// refused.
bool PlaceInToolJob(HANDLE process);

// Creation flags for a child that is meant to outlive the program: when the
// program itself runs in a job, the child asks to leave it, so the end of that
// job does not end it either. A job that allows no leaving refuses the start
// with ERROR_ACCESS_DENIED; the child is then started without these flags.
// Zero outside a job.
DWORD OutlivingCreationFlags();

}  // namespace tavi

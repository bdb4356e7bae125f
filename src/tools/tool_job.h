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
// program itself runs in a job that lets its children leave, this one leaves,
// so the end of that job does not end it either. Zero otherwise.
DWORD OutlivingCreationFlags();

}  // namespace tavi

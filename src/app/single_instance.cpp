/*
 * Uses a named mutex as the sign that a copy is running: creating it claims the name, and an
 * existing one is waited for.
 */
#include "app/single_instance.h"

#include "app/app_title.h"
#include "base/executable_folder.h"

namespace tavi {

std::wstring ApplicationTitleOfThisProgram() {
  return ApplicationTitleFromPath(RunningExecutablePath(), [](wchar_t c) {
    wchar_t text[2] = {c, L'\0'};
    CharLowerBuffW(text, 1);
    return text[0];
  });
}

void SingleInstanceClaim::Release() {
  if (!mutex_) return;
  // Closing the handle alone would not give up ownership, and a waiting copy would go on waiting.
  // Only the owning thread can release it.
  ReleaseMutex(mutex_.get());
  mutex_.reset();
}

std::optional<SingleInstanceClaim> ClaimSingleInstance(const std::wstring& name, DWORD closingWaitMs) {
  UniqueHandle mutex(CreateMutexW(nullptr, TRUE, name.c_str()));
  if (!mutex) return std::nullopt;
  // Read directly after the creation, before another call can replace the error code.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Opened, not owned. Abandoned: the other copy ended without letting go.
    const DWORD waited = WaitForSingleObject(mutex.get(), closingWaitMs);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return std::nullopt;
  }
  return SingleInstanceClaim(std::move(mutex));
}

}  // namespace tavi

#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "base/unique_handle.h"

namespace tavi {

// The title the application starts with, derived from the running executable's path.
std::wstring ApplicationTitleOfThisProgram();

// This copy's claim on the instance name for the logon session: while it is
// held, another copy with the same name is refused.
class SingleInstanceClaim {
 public:
  explicit SingleInstanceClaim(UniqueHandle mutex) : mutex_(std::move(mutex)) {}
  SingleInstanceClaim(SingleInstanceClaim&&) = default;
  SingleInstanceClaim& operator=(SingleInstanceClaim&&) = default;
  ~SingleInstanceClaim() { Release(); }
  // Lets the name go before the process ends: once its window is gone, a
  // closing copy no longer stands in the way of a new one.
  void Release();

 private:
  UniqueHandle mutex_;
};

// Claims the instance name. A copy that holds it and is closing lets it go
// as its window goes, so the claim waits up to `closingWaitMs` for that;
// nothing when another copy still holds it then (it is running), or when the
// name cannot be made at all.
std::optional<SingleInstanceClaim> ClaimSingleInstance(const std::wstring& name, DWORD closingWaitMs);

}  // namespace tavi

#pragma once
// COM initialised on this thread for an object's lifetime.
#include <windows.h>
#include <objbase.h>

namespace tavi {

// A thread already in the multithreaded apartment keeps it: the components
// used here work there as well, and that initialisation is not ours to undo.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace tavi

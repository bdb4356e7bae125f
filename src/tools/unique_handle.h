#pragma once
// Ownership of a kernel handle, so every early return and exception closes it.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace tavi {

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

}  // namespace tavi

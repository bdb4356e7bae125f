/*
 * Holds at most one handle and closes it on destruction or replacement. Moving hands it over and
 * leaves the source empty; copying is deleted, so two objects do not close the same handle.
 */
#pragma once
// Ownership of kernel handles, so every early return and exception closes them.
#include <windows.h>

#include <utility>

namespace unreal_standin {

class UniqueHandle {
 public:
  UniqueHandle() = default;
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, many other calls as null; storing both as
  // null lets one bool test cover them.
  explicit UniqueHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(HANDLE handle = nullptr) {
    if (handle_) CloseHandle(handle_);
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace unreal_standin

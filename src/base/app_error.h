#pragma once
// The one error type of the program. A handler that cannot go on throws it;
// the window's handler dispatch catches it and shows its text in the error box.
#include <exception>
#include <string>
#include <utility>

namespace tavi {

class AppError : public std::exception {
 public:
  explicit AppError(std::wstring message) : message_(std::move(message)) {}
  const std::wstring& message() const noexcept { return message_; }
  const char* what() const noexcept override { return "tavi::AppError"; }

 private:
  std::wstring message_;
};

}  // namespace tavi

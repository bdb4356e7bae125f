#pragma once
#include <string>

namespace tavi {

// The text of the error box: a full stop is added when the message's last
// character sorts after "." (so "...!" and "... " stay as they are).
std::wstring ErrorBoxText(const std::wstring& message);

// The message of the exception being handled; call it only inside a catch
// block. An AppError gives its own message, any other standard exception its
// what() read as UTF-8, anything else a fixed text.
std::wstring CurrentErrorMessage();

}  // namespace tavi

#pragma once
#include <string>

namespace tavi {

// The text of the error box: a full stop is added when the message's last
// character sorts after "." (so "...!" and "... " stay as they are).
std::wstring ErrorBoxText(const std::wstring& message);

}  // namespace tavi

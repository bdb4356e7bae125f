/*
 * Fetches the system's message for an error code and trims its end, or names the number when there
 * is no message.
 */
#include "base/system_error_text.h"

#include <windows.h>

namespace tavi {

std::wstring SystemErrorReason(unsigned long code) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in `text`, hence the cast and the
  // LocalFree below.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = text ? text : L"";
  LocalFree(text);
  while (!reason.empty() && (reason.back() <= L' ' || reason.back() == L'.')) reason.pop_back();
  return reason.empty() ? L"System error " + std::to_wstring(code) : reason;
}

}  // namespace tavi

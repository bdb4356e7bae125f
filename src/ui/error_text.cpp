/*
 * Turns the exception being handled into wording for the error box.
 */
#include "ui/error_text.h"

#include <exception>

#include "base/app_error.h"
#include "base/utf8_text.h"

namespace tavi {

std::wstring ErrorBoxText(const std::wstring& message) {
  if (!message.empty() && message.back() > L'.') return message + L'.';
  return message;
}

std::wstring CurrentErrorMessage() {
  try {
    // Rethrown to be sorted by type below; with no exception in flight this calls std::terminate.
    throw;
  } catch (const AppError& error) {
    return error.message();
  } catch (const std::exception& error) {
    return DecodeUtf8(error.what());
  } catch (...) {
    return L"Unexpected error";
  }
}

}  // namespace tavi

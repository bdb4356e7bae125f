#include "app/single_instance.h"

#include <windows.h>

#include "app/app_title.h"

namespace tavi {

std::wstring ApplicationTitleOfThisProgram() {
  wchar_t path[256] = {};
  GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  return ApplicationTitleFromPath(path, [](wchar_t c) {
    wchar_t text[2] = {c, L'\0'};
    CharLowerBuffW(text, 1);
    return text[0];
  });
}

bool ClaimSingleInstance(const std::wstring& name) {
  // The handle is kept open on purpose: the name exists as long as this copy
  // runs, and the system closes it when the process ends.
  CreateMutexW(nullptr, TRUE, name.c_str());
  return GetLastError() != ERROR_ALREADY_EXISTS;
}

}  // namespace tavi

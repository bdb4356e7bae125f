#include "presentation/resource_file.h"

#include <windows.h>

#include "base/app_error.h"
#include "base/system_error_text.h"
#include "base/unique_handle.h"

namespace tavi {

std::string_view ModuleResourceBytes(const wchar_t* name, const wchar_t* type) {
  // Resources belong to the running program's own file, also when this code
  // is linked into another executable.
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC resource = FindResourceW(module, name, type);
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, resource)};
}

void SaveResourceToFile(const wchar_t* name, const wchar_t* type, const std::wstring& path) {
  const std::string_view bytes = ModuleResourceBytes(name, type);
  if (bytes.empty()) throw AppError(std::wstring(L"Resource ") + name + L" not found");
  const DWORD size = static_cast<DWORD>(bytes.size());

  // CREATE_ALWAYS empties an existing file, identical or not, and the whole
  // content is written again.
  const HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    throw AppError(L"Cannot create file \"" + path + L"\". " + SystemErrorReason(error));
  }
  const UniqueHandle file(opened);
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), size, &written, nullptr) || written != size) {
    const DWORD error = GetLastError();
    throw AppError(L"Cannot write file \"" + path + L"\". " + SystemErrorReason(error));
  }
}

}  // namespace tavi

#pragma once
// The running program's resources: their bytes, and writing one out to a file.
#include <string>
#include <string_view>

namespace tavi {

// The bytes of resource `name` of type `type` of the running program (names
// match without regard to case); empty when there is no such resource. They
// stay mapped for as long as the program runs.
std::string_view ModuleResourceBytes(const wchar_t* name, const wchar_t* type);

// Saves the bytes of resource `name` of type `type` whole to `path`,
// replacing any file there. Throws AppError: `Cannot create file "<path>".
// <reason>` when the file cannot be opened for writing.
void SaveResourceToFile(const wchar_t* name, const wchar_t* type, const std::wstring& path);

}  // namespace tavi

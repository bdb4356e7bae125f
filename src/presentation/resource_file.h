#pragma once
// Writing a resource of the running program out to a file.
#include <string>

namespace tavi {

// Saves the bytes of resource `name` of type `type` whole to `path`,
// replacing any file there. Throws AppError: `Cannot create file "<path>".
// <reason>` when the file cannot be opened for writing.
void SaveResourceToFile(const wchar_t* name, const wchar_t* type, const std::wstring& path);

// The system's text for an error code, without its closing full stop and line
// break: the error box adds the full stop back.
std::wstring SystemErrorReason(unsigned long code);

}  // namespace tavi

#pragma once
#include <string>

namespace tavi {

// The title the application starts with, derived from the running executable's path.
std::wstring ApplicationTitleOfThisProgram();

// Claims the instance name for this logon session. False when another copy
// with the same name runs already. The claim lasts until the process ends.
bool ClaimSingleInstance(const std::wstring& name);

}  // namespace tavi

#pragma once
#include <string>

namespace tavi {

// The system's text for an error code, without its closing full stop and line
// break: the error box adds the full stop back.
std::wstring SystemErrorReason(unsigned long code);

}  // namespace tavi

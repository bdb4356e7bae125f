#pragma once

namespace tavi {

// True when the Windows running the program is 64-bit.
bool IsWindows64();

}  // namespace tavi

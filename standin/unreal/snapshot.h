#pragma once
// ALT+F8: the current frame as a BMP file in the working directory.
#include <string>

#include "picture.h"

namespace unreal_standin {

// Saves `picture` as the first free "snapshot_<n>.bmp" and returns its path;
// empty when it could not be written (`error` says why).
std::wstring SaveSnapshot(const Picture& picture, std::wstring& error);

}  // namespace unreal_standin

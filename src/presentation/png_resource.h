#pragma once
// The pictures stored in the executable as PNG files (resources of type RCDATA).
#include <string>

#include "presentation/picture.h"

namespace tavi {

// Decodes the PNG resource `name` of the running executable; names match
// without regard to case. Throws AppError naming the resource when it is
// missing or is not a PNG picture. Initialises COM for itself, so any thread
// may call it, whether or not that thread uses COM already.
Picture LoadPngResource(const std::wstring& name);

}  // namespace tavi

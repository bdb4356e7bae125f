#pragma once
// The 16:9 frame a picture is centred in when "16:9" is chosen.
#include <string>
#include <string_view>

namespace tavi {

// The width of a 16:9 frame of `height`, truncated: 3840 gives 6826, not 6827.
int PadWidth(int height);

// ",pad=W:H:(ow-iw)/2:(oh-ih)/2", which continues a filter graph with the
// picture centred in a `width` x `height` frame.
std::wstring PadFilter(std::wstring_view width, std::wstring_view height);

}  // namespace tavi

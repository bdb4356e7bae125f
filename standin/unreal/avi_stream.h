#pragma once
// The frames go to the encoder as an AVI stream rather than as bare pixels:
// FFmpeg learns the bit depth only from an AVI's bitmap header, and without
// it a stream copy into an ".avi" ("-c copy") writes empty video chunks.
#include <cstdint>
#include <string>

namespace unreal_standin {

// RIFF header, stream description and the opening of the "movi" list of an
// AVI stream of unknown length (sizes 0: the reader reads to the end of the
// pipe) holding 32-bit top-down BGRA frames.
std::string AviStreamHeader(int width, int height, int framesPerSecond);

// The chunk header that precedes each frame's pixels.
std::string AviFrameChunkHeader(int width, int height);

}  // namespace unreal_standin

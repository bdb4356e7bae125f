#pragma once
// The rules that tie the window's choices together, as plain decisions.

namespace tavi {

// Item indexes of the two codec groups ("Codec for capture", "Codec for transcode").
enum CodecItem : int { kH264Cpu = 0, kH265Cpu = 1, kH264Nvenc = 2, kH265Nvenc = 3 };

inline constexpr int kRawVideoItem = 12;      // "rawvideo" in "Resolution for capture"
inline constexpr int kTranscode8kItem = 3;    // "7680*4320 (8K) (!)"
inline constexpr int kFirstEmptyTranscodeItem = 4;
inline constexpr int kTranscodeItemCount = 12;

// The capture codec after the capture resolution changed to `resolution`:
// the three largest frame sizes move H.264 choices to H.265.
int CaptureCodecAfterResolution(int resolution, int codec);

// Whether the capture codec and the capture effects can be chosen at `resolution`
// (not for "rawvideo", which copies the stream).
bool CaptureEncodingChoicesEnabled(int resolution);

// The transcode codec after the transcode resolution changed to `resolution`:
// 8K moves H.264 choices to H.265, other sizes change nothing.
int TranscodeCodecAfterResolution(int resolution, int codec);

// The codec shown when no NVENC encoder at all was found: NVENC choices fall
// back to the CPU encoder of the same codec.
int CodecWithoutNvenc(int codec);

}  // namespace tavi

#pragma once
// The rules that tie the window's choices together, as plain decisions. The
// item indexes are those of the choice tables (CodecItem, kRawVideoItem,
// kTranscode8kItem).
#include "capture/capture_parameters.h"
#include "settings/codec_choices.h"
#include "transcode/transcode_job_values.h"

namespace tavi {

// "Resolution for transcode" has twelve rows so that its four choices sit at
// a normal row height; the rows after the choices stay empty and hidden.
inline constexpr int kFirstEmptyTranscodeItem = static_cast<int>(TranscodeResolutionTable.size());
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

#pragma once
// Where a capture goes and the encoder command line that puts it there.
#include <optional>
#include <string>

namespace unreal_standin {

// The full path of `path`, relative ones taken from the current directory
// (the emulator never changes it, so that is its working directory).
std::wstring FullPath(const std::wstring& path);

struct CaptureOutput {
  std::wstring path;
  int number = 0;
};

// The first output of `pattern`, each "#" replaced by a capture number from
// `firstNumber` on, that does not exist yet: an earlier file is never
// overwritten. A pattern without "#" names one file only. Nothing when no
// such name is free.
std::optional<CaptureOutput> ChooseOutput(const std::wstring& pattern, int firstNumber);

// The encoder reads the frames as an AVI stream on its standard input and
// loops the tone under them; `outputOptions` (ffmpeg.parm) apply to the
// output, which ends with the shorter input, the video. "-n": should the
// output appear meanwhile, the encoder refuses rather than overwrites. The
// "file:" prefixes keep FFmpeg from reading any part of a path as a protocol.
std::wstring EncoderCommandLine(const std::wstring& encoder, const std::wstring& tone,
                                const std::wstring& outputOptions, const std::wstring& output);

}  // namespace unreal_standin

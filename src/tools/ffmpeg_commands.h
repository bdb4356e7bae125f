#pragma once
// Every command line and tool value the program hands to FFmpeg and to the
// emulator, composed in one place. Paths inside command lines stand in double
// quotes, which cannot occur in a Windows file name, so no path can split into
// further arguments.
#include <cstddef>
#include <optional>
#include <string>


namespace tavi {

// The encoder's name without ".exe": a 64-bit program runs "ffmpeg64", or
// "ffmpeg" when only that one is in the folder (the name FFmpeg's own
// download uses); a 32-bit program runs "ffmpeg".
std::wstring EncoderName(bool windows64, bool has64BitEncoder, bool hasPlainEncoder);
// The batch's encoder: `ffmpegName` in the ffmpeg folder beside the program.
std::wstring TranscodeEncoderPath(const std::wstring& executableFolder, const std::wstring& ffmpegName);
// The encoder's program file in `ffmpegDir`.
std::wstring EncoderProgramPath(const std::wstring& ffmpegDir, const std::wstring& ffmpegName);

inline constexpr wchar_t kNvencH264Encoder[] = L"h264_nvenc";
inline constexpr wchar_t kNvencHevcEncoder[] = L"hevc_nvenc";

// The start-up test encode of "cuda.jpg" with `encoder` into "test.mp4", all
// in `ffmpegDir`. The encoder's path has no extension: process creation adds
// ".exe".
std::wstring NvencProbeCommandLine(const std::wstring& ffmpegDir, const std::wstring& ffmpegName,
                                   const std::wstring& encoder);
// The file whose non-zero size tells that the test encode worked.
std::wstring NvencProbeOutput(const std::wstring& ffmpegDir);

// The emulator's `ffmpeg.exec`, relative to the emulator's folder.
std::wstring EncoderIniValue(const std::wstring& ffmpegName);

// The duration probe: program path and argument text; the runner quotes the
// program itself.
std::wstring DurationProbeProgram(const std::wstring& ffmpegDir);
std::wstring DurationProbeArguments(const std::wstring& input);

// The emulator, started without arguments.
std::wstring EmulatorCommandLine(const std::wstring& emulatorDir);

// The FFREPORT value that makes FFmpeg write its log to exactly `logPath`:
// FFmpeg unquotes '...' and reads '\'' as one quote, and expands %-sequences
// in the name, so ' and % are escaped.
std::wstring FfreportValueForFile(const std::wstring& logPath);
// The same for the log `outputBase` + ".log".
std::wstring FfreportValue(const std::wstring& outputBase);

struct TranscodeCommand {
  std::wstring ExecutableFolder;  // the program's own folder, ending in "\"
  std::wstring FfmpegName;
  bool Report = false;  // "-report" on the command line
  std::wstring Input;
  std::wstring ScaleFilter;
  std::wstring FadeFilter;  // empty, or continues the filter graph with ","
  std::wstring VideoArgs;
  std::wstring AudioArgs;
  std::wstring OutputBase;  // the output path without ".mp4"
  // Where FFmpeg writes its progress report ("-progress", after "-report");
  // empty for none. FFmpeg's console statistics stay as they are.
  std::wstring ProgressUrl;
  // When not empty, what the encode writes instead of "<OutputBase>.mp4":
  // the arguments of an encode in parts (EncodePartsArguments).
  std::wstring PartsOutput;
};

// What an encode in parts of `partSeconds` puts after the presets in place
// of its output: key frames at every cut, the parts `partPattern` (a printf
// pattern of the part number) listed in `listFile` once each is whole, the
// first numbered `firstPart` and starting `startSecond` into the input.
// Paths are relative to the folder the encoder runs in.
std::wstring EncodePartsArguments(long long partSeconds, const std::wstring& listFile, const std::wstring& partPattern,
                                  std::size_t firstPart, long long startSecond);

// The "-movflags" argument of a preset (such as "-movflags +faststart"), so
// that a join of parts places the index as the preset would; empty when the
// preset has none.
std::wstring MovflagsArgument(const std::wstring& presetArguments);

// Joins the parts in `listFile` (a concat list) by copying them. When one
// encode made every part, their sound is copied too, with the timestamps the
// encoder gave it, so its priming stays trimmed as in a file made in one
// piece. Otherwise the list holds their video alone, and the sound is made in
// one piece from `input` with the preset's `audioArgs`, faded out from
// `fadeStartSecond` when given: the sound of parts from several encodes
// would not line up, since each encode's begins with its own priming.
struct JoinCommand {
  std::wstring EncoderPath;
  std::wstring ListFile;
  bool SoundFromParts = false;
  std::wstring Input;
  std::wstring AudioArgs;
  std::optional<long long> FadeStartSecond;
  std::wstring Movflags;
  std::wstring Output;
};
std::wstring JoinPartsCommandLine(const JoinCommand& join);

// The encode of one captured video. It takes the encoder from "ffmpeg" beside
// the program's executable and carries no overwrite option.
std::wstring TranscodeCommandLine(const TranscodeCommand& command);

}  // namespace tavi

/*
 * Composes command lines and tool values as plain strings, without touching the disk or starting a
 * process. For an encode in parts, the text from EncodePartsArguments goes into
 * TranscodeCommandLine as PartsOutput, and JoinPartsCommandLine then builds the command that
 * copies the parts together. Paths on the command lines are quoted here, while preset texts go in
 * unquoted because each holds several arguments.
 */
#include "tools/ffmpeg_commands.h"

#include "tools/folder_layout.h"

namespace tavi {

namespace {

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

std::wstring EncoderName(bool windows64, bool has64BitEncoder, bool hasPlainEncoder) {
  if (!windows64) return L"ffmpeg";
  // With neither encoder in the folder the answer is still "ffmpeg64".
  return !has64BitEncoder && hasPlainEncoder ? L"ffmpeg" : L"ffmpeg64";
}

std::wstring TranscodeEncoderPath(const std::wstring& executableFolder, const std::wstring& ffmpegName) {
  return executableFolder + kFfmpegFolderName + L"\\" + ffmpegName + L".exe";
}

std::wstring EncoderProgramPath(const std::wstring& ffmpegDir, const std::wstring& ffmpegName) {
  return ffmpegDir + L"\\" + ffmpegName + L".exe";
}

std::wstring NvencProbeCommandLine(const std::wstring& ffmpegDir, const std::wstring& ffmpegName,
                                   const std::wstring& encoder) {
  return Quoted(ffmpegDir + L"\\" + ffmpegName) + L" -y -i " + Quoted(ffmpegDir + L"\\" + kNvencProbeInputName) +
         L" -c:v " + encoder + L" " + Quoted(NvencProbeOutput(ffmpegDir));
}

std::wstring NvencProbeOutput(const std::wstring& ffmpegDir) { return ffmpegDir + L"\\" + kNvencProbeOutputName; }

std::wstring EncoderIniValue(const std::wstring& ffmpegName) {
  return std::wstring(L"..\\") + kFfmpegFolderName + L"\\" + ffmpegName + L".exe";
}

std::wstring DurationProbeProgram(const std::wstring& ffmpegDir) { return ffmpegDir + L"\\" + kProbeExeName; }

std::wstring DurationProbeArguments(const std::wstring& input) {
  return L"-v quiet -select_streams 0 -show_entries stream=duration -of default=noprint_wrappers=1:nokey=1 " +
         Quoted(input);
}

std::wstring EmulatorCommandLine(const std::wstring& emulatorDir) {
  return Quoted(emulatorDir + L"\\" + kEmulatorExeName);
}

std::wstring FfreportValue(const std::wstring& outputBase) { return FfreportValueForFile(outputBase + L".log"); }

std::wstring FfreportValueForFile(const std::wstring& logPath) {
  std::wstring value = L"file='";
  for (wchar_t c : logPath) {
    if (c == L'\'') {
      // Closes the quoted run, adds an escaped quote and opens a new run: it's.log becomes
      // file='it'\''s.log'.
      value += L"'\\''";
    } else if (c == L'%') {
      value += L"%%";
    } else {
      value += c;
    }
  }
  return value + L"'";
}

std::wstring TranscodeCommandLine(const TranscodeCommand& command) {
  std::wstring line =
      Quoted(command.ExecutableFolder + kFfmpegFolderName + L"\\" + command.FfmpegName);
  if (command.Report) line += L" -report";
  if (!command.ProgressUrl.empty()) line += L" -progress " + Quoted(command.ProgressUrl);
  line += L" -i ";
  line += Quoted(command.Input) + L" ";
  // No space may stand between the two filters: it would end the filter argument, and the fade's
  // leading "," would begin a new one.
  line += command.ScaleFilter + command.FadeFilter;
  line += L" " + command.VideoArgs + L" " + command.AudioArgs;
  // PartsOutput is already a list of arguments with its own quoted paths, so quoting it again
  // would turn it into one file name.
  line += L" " + (command.PartsOutput.empty() ? Quoted(command.OutputBase + L".mp4") : command.PartsOutput);
  return line;
}

std::wstring EncodePartsArguments(long long partSeconds, const std::wstring& listFile, const std::wstring& partPattern,
                                  std::size_t firstPart, long long startSecond) {
  // One text serves both the key frames and the segment length, so the two cannot drift apart: 60
  // forces key frames at 0, 60, 120 seconds, where the segments are cut.
  const std::wstring seconds = std::to_wstring(partSeconds);
  // Cuts exactly at the forced key frames: without it the parts would be
  // shifted by the encoder's reordering delay and a cut could fall early.
  std::wstring arguments =
      L"-force_key_frames expr:gte(t," + seconds + L"*n_forced) -forced-idr 1 -avoid_negative_ts disabled";
  // Standing after the input, -ss is an output option: FFmpeg decodes and drops what lies before
  // that second instead of seeking in the input.
  if (startSecond > 0) arguments += L" -ss " + std::to_wstring(startSecond);
  arguments += L" -f segment -segment_time " + seconds + L" -segment_format mp4 -reset_timestamps 1";
  arguments += L" -segment_start_number " + std::to_wstring(firstPart);
  arguments += L" -segment_list " + Quoted(listFile) + L" -segment_list_type csv " + Quoted(partPattern);
  return arguments;
}

std::wstring MovflagsArgument(const std::wstring& presetArguments) {
  constexpr std::wstring_view kOption = L"-movflags";
  std::size_t at = 0;
  while ((at = presetArguments.find(kOption, at)) != std::wstring::npos) {
    // The option must be a whole word, with a space or the start of the text before it and a space
    // after it; a longer option that merely contains the name is passed over.
    const bool startsWord = at == 0 || presetArguments[at - 1] == L' ';
    const std::size_t valueStart = at + kOption.size();
    if (startsWord && valueStart < presetArguments.size() && presetArguments[valueStart] == L' ') {
      const std::size_t begin = presetArguments.find_first_not_of(L' ', valueStart);
      // Only spaces follow the option, so it has no value and the result is empty.
      if (begin == std::wstring::npos) break;
      const std::size_t end = presetArguments.find(L' ', begin);
      // A value at the very end has no space after it; npos as the length then takes the rest of
      // the text.
      return L"-movflags " + presetArguments.substr(begin, end == std::wstring::npos ? end : end - begin);
    }
    at = valueStart;
  }
  return {};
}

std::wstring JoinPartsCommandLine(const JoinCommand& join) {
  // The concat options must precede the -i they apply to; -safe 0 lets the list name files by any
  // path.
  std::wstring line = Quoted(join.EncoderPath) + L" -nostdin -v error -auto_convert 0 -f concat -safe 0 -i " +
                      Quoted(join.ListFile);
  if (join.SoundFromParts) {
    // The "?" makes the sound optional, so parts without a sound stream still join.
    line += L" -map 0:v -map 0:a? -c copy -copyts";
  } else {
    line += L" -i " + Quoted(join.Input);
    if (join.FadeStartSecond) {
      // Filtered sound is mapped by its label [a] and cannot be stream-copied, so AudioArgs has to
      // name an encoder here. A start of 59 fades the sound out between seconds 59 and 60.
      line += L" -filter_complex [1:a]afade=type=out:duration=1:start_time=" +
              std::to_wstring(*join.FadeStartSecond) + L"[a] -map 0:v -c:v copy -map [a]";
    } else {
      line += L" -map 0:v -c:v copy -map 1:a?";
    }
    line += L" " + join.AudioArgs;
  }
  if (!join.Movflags.empty()) line += L" " + join.Movflags;
  return line + L" " + Quoted(join.Output);
}

}  // namespace tavi

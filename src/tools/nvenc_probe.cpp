#include "tools/nvenc_probe.h"

#include <windows.h>

#include <utility>

#include "tools/ffmpeg_commands.h"
#include "tools/process_runner.h"

namespace tavi {

namespace {

bool FileHasContent(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) return false;
  if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return attributes.nFileSizeHigh != 0 || attributes.nFileSizeLow != 0;
}

}  // namespace

// Each test encode judges only the file it wrote itself: a file left from an
// earlier run, or from the other encode, is removed before the encode starts.
NvencSupport ProbeNvenc(const std::wstring& ffmpegDir, const std::wstring& ffmpegName) {
  NvencSupport support;
  const std::wstring testFile = NvencProbeOutput(ffmpegDir);
  const std::pair<bool*, const wchar_t*> probes[] = {{&support.h264, kNvencH264Encoder},
                                                     {&support.hevc, kNvencHevcEncoder}};
  for (const auto& [works, encoder] : probes) {
    DeleteFileW(testFile.c_str());
    RunAndWait(NvencProbeCommandLine(ffmpegDir, ffmpegName, encoder), SW_HIDE);
    *works = FileHasContent(testFile);
  }
  DeleteFileW(testFile.c_str());
  return support;
}

}  // namespace tavi

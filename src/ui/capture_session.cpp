#include "ui/capture_session.h"

#include "settings/ini_file.h"
#include "tools/ffmpeg_commands.h"

namespace tavi::ui {

void WriteEmulatorSession(const FolderLayout& paths, const EmulatorSessionValues& values) {
  const IniFile emulator(paths.EmulatorIni);
  for (const IniWrite& write : EmulatorSessionWrites(values)) emulator.WriteString(write.section, write.key, write.value);
}

std::wstring PrepareEmulatorRun(const FolderLayout& paths) {
  CreateDirectoryW(paths.CaptureDir.c_str(), nullptr);
  SetCurrentDirectoryW(paths.EmulatorDir.c_str());
  return EmulatorCommandLine(paths.EmulatorDir);
}

bool OfferToTranscode(HWND window, const std::wstring& applicationTitle, std::size_t listed) {
  return listed > 0 && MessageBoxW(window, L"Transcode the captured video?", applicationTitle.c_str(),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace tavi::ui

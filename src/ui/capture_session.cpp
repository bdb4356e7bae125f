#include "ui/capture_session.h"

#include "base/app_error.h"
#include "base/short_path.h"
#include "base/system_error_text.h"
#include "settings/ini_file.h"
#include "settings/settings_file_guard.h"
#include "tools/ffmpeg_commands.h"

namespace tavi::ui {

void WriteEmulatorSession(const FolderLayout& paths, const EmulatorSessionValues& values) {
  RequireReadableSettings(paths.EmulatorIni);
  const IniFile emulator(paths.EmulatorIni);
  for (const IniWrite& write : EmulatorSessionWrites(values)) emulator.WriteString(write.section, write.key, write.value);
}

std::wstring PrepareEmulatorRun(const FolderLayout& paths) {
  CreateDirectoryW(paths.CaptureDir.c_str(), nullptr);
  // The emulator finds its encoder and writes its captures relative to its
  // working directory. A folder that is there and still refused (deeper than
  // the system takes for a working directory, even in its short form) would
  // leave it where the program runs, capturing elsewhere: it is not started then.
  if (!SetCurrentDirectoryW(WorkingFolderWithinMaxPath(paths.EmulatorDir).c_str())) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(paths.EmulatorDir.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      throw AppError(L"The emulator cannot be started in " + paths.EmulatorDir + L": " + SystemErrorReason(error));
  }
  return EmulatorCommandLine(paths.EmulatorDir);
}

bool OfferToTranscode(HWND window, const std::wstring& applicationTitle, std::size_t listed) {
  return listed > 0 && MessageBoxW(window, L"Transcode the captured video?", applicationTitle.c_str(),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace tavi::ui

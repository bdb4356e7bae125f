// Stands in for ffprobe.exe: prints "N/A" and a line end, as the real probe
// does for a stream without a duration.
#include <windows.h>

int wmain() {
  const char text[] = "N/A\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof(text) - 1, &written, nullptr);
  return 0;
}

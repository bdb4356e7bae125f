// Stands in for ffprobe.exe: prints "N/A" and a line end, as the real probe
// does for a stream without a duration. With a file "probe_hangs.txt" beside
// it, it never ends instead, as a probe of a share that stopped answering.
#include <windows.h>

#include <string>

int wmain() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring hangs(path);
  hangs = hangs.substr(0, hangs.find_last_of(L'\\') + 1) + L"probe_hangs.txt";
  if (GetFileAttributesW(hangs.c_str()) != INVALID_FILE_ATTRIBUTES) {
    for (;;) Sleep(INFINITE);
  }
  const char text[] = "N/A\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof(text) - 1, &written, nullptr);
  return 0;
}

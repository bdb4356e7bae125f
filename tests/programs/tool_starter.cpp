// Stands in for the program: starts the child program beside it through the
// program's own process runner, so tests can end it the way the program may
// end and see what becomes of the tool.
//
//   tavi_tool_starter collect|wait|outlive ACTIONS...
//
// collect runs the child program with ACTIONS through RunCollectingOutput,
// wait through RunAndWait, outlive through RunAndWait with outlivesProgram.
// The starter ends by itself (ExitProcess, as a closed program) once its
// standard input reaches its end, and otherwise lingers up to a minute after
// the tool has ended. Wrong arguments end it with code 99.
#include <windows.h>

#include <string>

#include "tools/process_runner.h"

namespace {

DWORD WINAPI EndWithStandardInput(void*) {
  char byte;
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read) {
  }
  ExitProcess(0);
}

std::wstring ChildCommandLine(int argc, wchar_t** argv) {
  wchar_t self[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, self, static_cast<DWORD>(std::size(self)));
  std::wstring folder = self;
  folder.resize(folder.find_last_of(L'\\') + 1);
  std::wstring line = L"\"" + folder + L"tavi_child_program.exe\"";
  for (int i = 2; i < argc; ++i) line += L" \"" + std::wstring(argv[i]) + L"\"";
  return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 99;
  const std::wstring mode = argv[1];
  if (mode != L"collect" && mode != L"wait" && mode != L"outlive") return 99;
  CloseHandle(CreateThread(nullptr, 0, &EndWithStandardInput, nullptr, 0, nullptr));
  const std::wstring line = ChildCommandLine(argc, argv);
  if (mode == L"collect")
    tavi::RunCollectingOutput(line, L"");
  else
    tavi::RunAndWait(line, SW_HIDE, {.outlivesProgram = mode == L"outlive"});
  Sleep(60000);
  return 0;
}

// A child process for tests of starting and waiting for outside programs.
// It carries out its arguments as actions, left to right, then exits with 0:
//
//   bytes N      writes N bytes to standard output, in writes of 100 bytes;
//                byte i is 'a' + i % 26
//   zero         writes "ab\0cd" (five bytes), pauses 300 ms, writes "ef"
//   mixed        writes "out 1\n" to standard output, "err 1\n" to standard
//                error, and so on up to "err 3\n", each as its own write
//   crlf         writes "12.480000\r\n"
//   cwd          writes the current directory (UTF-8, no line end)
//   env NAME     writes the variable's value (UTF-8, no line end), or "<unset>"
//   out PATH     sends what later actions write to standard output into the
//                file PATH (created or emptied) instead
//   exit N       exits at once with code N (decimal, up to 4294967295)
//   sleep MS     sleeps MS milliseconds
//   touch PATH   creates or empties the file PATH and writes "touched" into it
//   hold PATH    opens the file PATH for writing, as a recorder does (others
//                may read and write it too), and keeps it open until it exits
//   pid          writes its process id (decimal)
//   priority     writes its priority class as GetPriorityClass gives it (decimal)
//   spin MS      keeps the processor busy on a thread of its own for MS ticks
//                of 1 ms, and every 10 ticks, and at the end, writes the ticks
//                done so far (decimal, a line) at the start of standard output
//                (of the file, after "out"): the count stands still while the
//                process is held still
//   start ...    starts another copy of this program with the remaining
//                actions, does not wait for it, and carries out none of them
//
// Output is written as raw bytes (WriteFile), so nothing is translated.
// Unknown actions or missing operands end the program with code 99 and a
// message on standard error.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void Write(HANDLE target, const std::string& bytes) {
  DWORD written = 0;
  WriteFile(target, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

HANDLE CreateForWriting(const wchar_t* path) {
  return CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Busy for `ticks` ticks of 1 ms on the clock. A tick is counted by the
// running thread only, so the count stands still while the process is held.
struct Spin {
  unsigned long ticks;
  HANDLE out;
};

DWORD WINAPI SpinTicks(void* parameter) {
  const Spin& spin = *static_cast<const Spin*>(parameter);
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  const auto report = [&](unsigned long done) {
    SetFilePointer(spin.out, 0, nullptr, FILE_BEGIN);  // fails harmlessly on a pipe
    Write(spin.out, std::to_string(done) + "\n");
  };
  for (unsigned long done = 1; done <= spin.ticks; ++done) {
    QueryPerformanceCounter(&now);
    const LONGLONG tickEnd = now.QuadPart + frequency.QuadPart / 1000;
    while (now.QuadPart < tickEnd) QueryPerformanceCounter(&now);
    if (done % 10 == 0) report(done);
  }
  report(spin.ticks);
  return 0;
}

// Quoted as one argument; test paths carry no quotes.
std::wstring CommandLineOf(int argc, wchar_t** argv, int from) {
  wchar_t self[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, self, static_cast<DWORD>(std::size(self)));
  std::wstring line = L"\"" + std::wstring(self) + L"\"";
  for (int i = from; i < argc; ++i) line += L" \"" + std::wstring(argv[i]) + L"\"";
  return line;
}

[[noreturn]] void Fail(const std::wstring& why) {
  Write(GetStdHandle(STD_ERROR_HANDLE), "child_program: " + Utf8(why) + "\n");
  ExitProcess(99);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  HANDLE outFile = nullptr;  // closed by the system at exit

  for (int i = 1; i < argc; ++i) {
    const std::wstring action = argv[i];
    const auto operand = [&]() -> std::wstring {
      if (i + 1 >= argc) Fail(L"missing operand of " + action);
      return argv[++i];
    };
    if (action == L"bytes") {
      const unsigned long count = std::wcstoul(operand().c_str(), nullptr, 10);
      std::string piece;
      for (unsigned long n = 0; n < count; ++n) {
        piece += static_cast<char>('a' + n % 26);
        if (piece.size() == 100 || n + 1 == count) {
          Write(out, piece);
          piece.clear();
        }
      }
    } else if (action == L"zero") {
      Write(out, std::string("ab\0cd", 5));
      Sleep(300);
      Write(out, "ef");
    } else if (action == L"mixed") {
      for (int line = 1; line <= 3; ++line) {
        Write(out, "out " + std::to_string(line) + "\n");
        Write(err, "err " + std::to_string(line) + "\n");
      }
    } else if (action == L"crlf") {
      Write(out, "12.480000\r\n");
    } else if (action == L"cwd") {
      wchar_t directory[MAX_PATH * 2] = {};
      GetCurrentDirectoryW(static_cast<DWORD>(std::size(directory)), directory);
      Write(out, Utf8(directory));
    } else if (action == L"env") {
      const std::wstring name = operand();
      wchar_t value[32768];
      SetLastError(ERROR_SUCCESS);
      const DWORD length = GetEnvironmentVariableW(name.c_str(), value, static_cast<DWORD>(std::size(value)));
      const bool set = length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
      Write(out, set ? Utf8(std::wstring(value, length)) : std::string("<unset>"));
    } else if (action == L"out") {
      const std::wstring path = operand();
      outFile = CreateForWriting(path.c_str());
      if (outFile == INVALID_HANDLE_VALUE) Fail(L"cannot create " + path);
      out = outFile;
    } else if (action == L"exit") {
      ExitProcess(static_cast<UINT>(std::wcstoul(operand().c_str(), nullptr, 10)));
    } else if (action == L"sleep") {
      Sleep(static_cast<DWORD>(std::wcstoul(operand().c_str(), nullptr, 10)));
    } else if (action == L"touch") {
      const std::wstring path = operand();
      HANDLE file = CreateForWriting(path.c_str());
      if (file == INVALID_HANDLE_VALUE) Fail(L"cannot create " + path);
      Write(file, "touched");
      CloseHandle(file);
    } else if (action == L"hold") {
      const std::wstring path = operand();
      // Left open on purpose: the system closes it when the program ends.
      if (CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr) == INVALID_HANDLE_VALUE)
        Fail(L"cannot open " + path);
    } else if (action == L"pid") {
      Write(out, std::to_string(GetCurrentProcessId()));
    } else if (action == L"priority") {
      Write(out, std::to_string(GetPriorityClass(GetCurrentProcess())));
    } else if (action == L"spin") {
      Spin spin{std::wcstoul(operand().c_str(), nullptr, 10), out};
      HANDLE thread = CreateThread(nullptr, 0, &SpinTicks, &spin, 0, nullptr);
      if (!thread) Fail(L"cannot start a thread");
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
    } else if (action == L"start") {
      std::wstring line = CommandLineOf(argc, argv, i + 1);
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION started{};
      if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        Fail(L"cannot start " + line);
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
      break;
    } else {
      Fail(L"unknown action " + action);
    }
  }
  return 0;
}

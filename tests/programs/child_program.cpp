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
    } else {
      Fail(L"unknown action " + action);
    }
  }
  return 0;
}

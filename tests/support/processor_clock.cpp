/*
 * Measures another process's processor time from a source chosen once, at construction. The
 * constructor looks through the numeric directories of Z:\proc for a command line that starts with
 * the program's path and keeps the path of its stat file. Seconds reads that file anew on each
 * call, or asks GetProcessTimes when nothing matched.
 */
#include "processor_clock.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace tavi::test {

namespace {

bool SameProgram(const std::wstring& argv0, const fs::path& exe) {
  if (_wcsicmp(argv0.c_str(), exe.wstring().c_str()) == 0) return true;
  fs::path withoutExtension = exe;
  withoutExtension.replace_extension();
  return _wcsicmp(argv0.c_str(), withoutExtension.wstring().c_str()) == 0;
}

}  // namespace

ProcessorClock::ProcessorClock(HANDLE process, const fs::path& exe) : process_(process) {
  std::error_code error;
  // With an error code a missing directory gives an empty loop instead of an exception, and stat_
  // stays empty.
  for (const auto& entry : fs::directory_iterator(L"Z:\\proc", error)) {
    const std::wstring name = entry.path().filename().wstring();
    if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
    std::ifstream in(entry.path() / L"cmdline", std::ios::binary);
    std::string argv0;
    // Arguments in cmdline end with a zero byte, so this reads just the first.
    std::getline(in, argv0, '\0');
    if (SameProgram(std::wstring(argv0.begin(), argv0.end()), exe)) {
      stat_ = entry.path() / L"stat";
      break;
    }
  }
}

double ProcessorClock::Seconds() const {
  if (!stat_.empty()) {
    std::ifstream in(stat_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // After the name in parentheses: state, then utime and stime as the 12th and 13th words, in ticks of 10 ms.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string word;
    double ticks = 0;
    // Indexes 11 and 12 are utime and stime: 250 and 50 ticks give 3.0 s.
    for (int i = 0; i < 13 && fields >> word; ++i)
      if (i >= 11) ticks += std::atof(word.c_str());
    return ticks / 100;
  }
  FILETIME creation, exit, kernel, user;
  if (!GetProcessTimes(process_, &creation, &exit, &kernel, &user)) return 0;
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

}  // namespace tavi::test

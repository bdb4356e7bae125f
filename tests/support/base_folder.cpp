#include "base_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace tavi::test {

fs::path BinDir() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

namespace {

std::wstring EnvironmentValue(const wchar_t* name) {
  wchar_t value[2048] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
  return length && length < std::size(value) ? std::wstring(value, length) : std::wstring();
}

// A link where the disk allows one, else a copy: the tools are 64 and 81 MB
// and nearly every test of the program installs them. Whatever replaces a
// tool in a test goes through CopyProgram, which removes the link first, so
// the files the links share never change.
void InstallTool(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::remove(to, error);
  if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) return;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

BaseFolder::BaseFolder(const fs::path& inside) {
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  outer_ = fs::path(temp) / L"tavi-tests" /
           (std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L"-" +
            std::to_wstring(GetTickCount()));
  path_ = inside.empty() ? outer_ : outer_ / inside;
  fs::create_directories(path_);
}

BaseFolder::~BaseFolder() {
  if (!EnvironmentValue(L"TAVI_KEEP_TEST_FILES").empty()) return;
  std::error_code ignored;
  fs::remove_all(outer_, ignored);
}

fs::path BaseFolder::CopyProgram(const std::wstring& nameInFolder, const std::wstring& builtName) const {
  const fs::path target = path_ / nameInFolder;
  fs::create_directories(target.parent_path());
  fs::remove(target);  // never written through: it may be a link to a shared tool
  fs::copy_file(BinDir() / builtName, target);
  return target;
}

bool BaseFolder::InstallRealFfmpeg() const {
  const fs::path source = EnvironmentValue(L"TAVI_FFMPEG_DIR");
  if (source.empty() || !fs::exists(source / L"ffmpeg64.exe")) return false;
  MakeDirs(L"ffmpeg");
  InstallTool(source / L"ffmpeg64.exe", path_ / L"ffmpeg" / L"ffmpeg64.exe");
  InstallTool(source / L"ffprobe.exe", path_ / L"ffmpeg" / L"ffprobe.exe");
  return true;
}

void BaseFolder::MakeDirs(const fs::path& relative) const { fs::create_directories(path_ / relative); }

void BaseFolder::WriteFile(const fs::path& relative, const std::string& bytes) const {
  fs::create_directories((path_ / relative).parent_path());
  std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string BaseFolder::ReadFile(const fs::path& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::wstring> BaseFolder::List(const fs::path& relative) const {
  std::vector<std::wstring> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path_ / relative, error)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tavi::test

#pragma once
// A prepared base folder for one test: the program and its tools laid out as
// a user would have them. Removed with everything in it when the test ends.
#include <filesystem>
#include <string>
#include <vector>

namespace tavi::test {

namespace fs = std::filesystem;

// The folder holding the test executables and the program under test.
fs::path BinDir();

class BaseFolder {
 public:
  // A fresh folder, or one `inside` it (a path of folders of any letters,
  // made here) where the program lies as in a user's profile.
  explicit BaseFolder(const fs::path& inside = {});
  BaseFolder(const BaseFolder&) = delete;
  BaseFolder& operator=(const BaseFolder&) = delete;
  ~BaseFolder();

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& relative) const { return path_ / relative; }

  // Copies an executable of the build (default: the program) into the folder.
  fs::path CopyProgram(const std::wstring& nameInFolder = L"Tavimorunder.exe",
                       const std::wstring& builtName = L"Tavimorunder.exe") const;
  // Puts the real FFmpeg tools into ffmpeg\ (ffmpeg64.exe, ffprobe.exe).
  // False when the test run was given none.
  bool InstallRealFfmpeg() const;
  void MakeDirs(const fs::path& relative) const;
  void WriteFile(const fs::path& relative, const std::string& bytes) const;
  std::string ReadFile(const fs::path& relative) const;
  bool Exists(const fs::path& relative) const { return fs::exists(path_ / relative); }
  // Names of the entries of a subfolder, sorted.
  std::vector<std::wstring> List(const fs::path& relative = {}) const;

 private:
  fs::path outer_;
  fs::path path_;
};

}  // namespace tavi::test

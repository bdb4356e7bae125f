#pragma once
// The plain-text account a test or a demo script reads afterwards: one line
// per event, appended in UTF-8, the file opened and closed for every line so
// that what was written survives however the run ends.
#include <string>

namespace unreal_standin {

class RunLog {
 public:
  RunLog() = default;
  // `path` relative to the working directory; empty: log nothing.
  explicit RunLog(const std::wstring& path);

  void Write(const std::wstring& line) const;
  bool enabled() const { return !path_.empty(); }

 private:
  std::wstring path_;
};

}  // namespace unreal_standin

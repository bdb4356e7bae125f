#pragma once
// The emulator's sound for a capture: a one-second tone written once per run
// as a WAV file in the temporary folder, which the encoder loops under the
// video. The file is removed when the emulator ends.
#include <string>

namespace unreal_standin {

class ToneFile {
 public:
  ToneFile() = default;
  ToneFile(const ToneFile&) = delete;
  ToneFile& operator=(const ToneFile&) = delete;
  ~ToneFile();

  // Writes the file the first time; later calls return the same path.
  // Empty when it could not be written (`error` then says why).
  const std::wstring& Path(std::wstring& error);

 private:
  std::wstring path_;
};

}  // namespace unreal_standin

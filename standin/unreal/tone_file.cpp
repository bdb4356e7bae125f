/*
 * Synthesises a WAV in memory and keeps it on disk while the ToneFile lives. path_ is set only
 * after a complete write: later calls then return at once, a failed call leaves it empty so the
 * next one tries again, and the destructor has a file to delete only after a success.
 */
#include "tone_file.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "unique_handle.h"

namespace unreal_standin {
namespace {

constexpr std::uint32_t kSampleRate = 44100;
constexpr std::uint16_t kChannels = 2;

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

// One second of 16-bit stereo: a 440 Hz tone that swells and fades, so the
// loop point is audible and the clip's sound is clearly not silence.
std::string ToneWave() {
  const std::uint32_t dataBytes = kSampleRate * kChannels * 2;
  std::string out("RIFF");
  // The size leaves out the file's first 8 bytes: 44 of header less 8, plus 44100 * 2 * 2 = 176400
  // of samples.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, kChannels);
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * kChannels * 2);
  Put16(out, kChannels * 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (std::uint32_t i = 0; i < kSampleRate; ++i) {
    const double t = double(i) / kSampleRate;
    // Half a sine wave, 0 at the start, 1 at half a second and nearly 0 at the end, so the loop
    // joins without a click.
    const double envelope = std::sin(std::numbers::pi * t);
    const auto sample = std::int16_t(9000 * envelope * std::sin(2 * std::numbers::pi * 440 * t));
    for (int channel = 0; channel < kChannels; ++channel) Put16(out, std::uint16_t(sample));
  }
  return out;
}

}  // namespace

ToneFile::~ToneFile() {
  if (!path_.empty()) DeleteFileW(path_.c_str());
}

const std::wstring& ToneFile::Path(std::wstring& error) {
  if (!path_.empty()) return path_;
  wchar_t folder[MAX_PATH + 1] = {};
  if (!GetTempPathW(MAX_PATH + 1, folder)) {
    error = L"No temporary folder for the capture sound.";
    return path_;
  }
  // The process id keeps emulators running side by side from sharing one file.
  const std::wstring path =
      std::wstring(folder) + L"unreal-standin-tone-" + std::to_wstring(GetCurrentProcessId()) + L".wav";
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  const std::string bytes = ToneWave();
  DWORD written = 0;
  if (!file || !WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    error = L"Could not write the capture sound " + path + L".";
    // The file was opened without sharing, so it must be closed before it can be deleted.
    file.reset();
    DeleteFileW(path.c_str());
    return path_;
  }
  path_ = path;
  return path_;
}

}  // namespace unreal_standin

#pragma once
// What the emulator is told: the capture keys of Unreal.ini, written by the
// front end, and the stand-in's own test and demo options, from the INI's
// [STANDIN] section or the command line (the command line wins).
#include <optional>
#include <string>
#include <vector>

namespace unreal_standin {

struct Config {
  std::wstring workingDir;  // no trailing backslash unless a drive root
  std::wstring iniPath;
  // Values of [VIDEO]; empty optionals for keys the file lacks.
  std::optional<std::wstring> encoder;       // ffmpeg.exec
  std::optional<std::wstring> outputOptions;  // ffmpeg.parm
  std::optional<std::wstring> outputPattern;  // ffmpeg.vout
  int autoCaptureSeconds = 0;                 // > 0: capture this long, then exit
  std::wstring logFile;                       // empty: no log
  std::vector<std::wstring> problems;         // unusable command-line options

  // Why a capture cannot start with these keys, or empty.
  std::wstring MissingCaptureKey() const;
};

// Reads Unreal.ini in the current directory, then applies `arguments` (the
// command line without the program name).
Config LoadConfig(const std::vector<std::wstring>& arguments);

}  // namespace unreal_standin

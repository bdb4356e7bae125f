// The stand-in emulator Unreal.exe captures through the real FFmpeg: what it
// leaves in the capture folder, what it logs, and how it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base_folder.h"
#include "uia.h"

namespace tavi::test {
namespace {

constexpr wchar_t kH264Options[] =
    L"-ss 00:00:00.500 -vf scale=720:576 -af volume=2.500000 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "
    L"-r 50 -c:a aac -b:a 128k";
constexpr wchar_t kStreamCopyOptions[] = L"-ss 00:00:00.500 -c copy";
// The path is relative to UNREAL, the working directory, and so leads to its sibling
// capture_video. The # becomes the capture's number: 1 at first, 2 when number 1 is taken.
constexpr wchar_t kMp4Pattern[] = L"..\\capture_video\\video_01.02.2024_10-00-00_#.mp4";
constexpr wchar_t kAviPattern[] = L"..\\capture_video\\video_01.02.2024_10-00-00_#.avi";
constexpr Duration kRunBound = 60s;

// The first conversion only measures and the second fills the string. The length is passed
// explicitly, so no terminating zero is counted or stored, and an empty text gives an empty
// string.
std::string Utf8Of(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length, nullptr, nullptr);
  return out;
}

std::string Lower(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which the bytes of non-ASCII UTF-8 text would be as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// Sets (or with nullptr removes) a variable of this process for the programs
// it starts meanwhile; the old value comes back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    wchar_t old[4096] = {};
    const DWORD length = GetEnvironmentVariableW(name, old, DWORD(std::size(old)));
    // When the value fits, the call returns its length without the terminator; when it does not,
    // it returns the size needed, which is larger than the buffer. The comparison therefore keeps
    // a cut-off read from being taken for the value.
    if (length && length < std::size(old)) old_ = std::wstring(old, length);
    SetEnvironmentVariableW(name, value);
  }
  // A copy would restore the variable a second time, possibly while the first object still needs
  // its own value in place.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr); }

 private:
  std::wstring name_;
  std::optional<std::wstring> old_;
};

struct ProbeResult {
  std::string report;  // as printed, for failure messages
  std::vector<std::map<std::string, std::string>> streams;
  double duration = 0;
};

// The Windows ffprobe's view of `file`: every frame is decoded and counted, so
// a file with empty video chunks shows as such.
ProbeResult Probe(const BaseFolder& base, const fs::path& file) {
  // Runs ffprobe with its output sent into a pipe, then splits the compact report into one map per
  // stream and the container's duration. If the pipe or the process cannot be created, the result
  // has no streams and a duration of 0.
  const std::wstring probe = (base / L"ffmpeg" / L"ffprobe.exe").wstring();
  std::wstring commandLine = L"\"" + probe +
                             L"\" -v error -count_frames -show_entries "
                             L"stream=codec_type,codec_name,width,height,nb_read_frames:format=duration "
                             L"-of compact \"" +
                             file.wstring() + L"\"";
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 1 << 16)) return {};
  // Only the write end is meant for the child, so the read end is taken out of inheritance.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{sizeof(startup)};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  // Error messages share the pipe with the report, so they show up in the text printed when a
  // check fails.
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, hence the mutable buffer. Handle inheritance
  // must be on for the child to receive the pipe's write end.
  const bool started = CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, nullptr, &startup, &info);
  // This process must give up its own write end before reading. While it stayed open, ReadFile
  // would wait for more data after ffprobe had ended instead of reporting the end of the pipe.
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    CloseHandle(info.hThread);
    // The report is small enough for the pipe's buffer, so waiting first cannot deadlock.
    if (WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read) output.append(buffer, read);
  }
  CloseHandle(readEnd);

  ProbeResult result;
  result.report = output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::map<std::string, std::string> fields;
    std::istringstream parts(line);
    std::string kind;
    // A line such as "stream|codec_type=video|width=720" gives the kind "stream" and then the
    // fields codec_type and width, each split at its first equals sign.
    std::getline(parts, kind, '|');
    for (std::string field; std::getline(parts, field, '|');) {
      const auto equals = field.find('=');
      if (equals != std::string::npos) fields[field.substr(0, equals)] = field.substr(equals + 1);
    }
    if (kind == "stream") result.streams.push_back(fields);
    if (kind == "format" && fields.count("duration")) result.duration = std::atof(fields["duration"].c_str());
  }
  return result;
}

// Gives the first stream of that type, or nullptr if there is none. The pointer leads into
// `probe`, which must outlive it.
const std::map<std::string, std::string>* StreamOf(const ProbeResult& probe, const std::string& type) {
  for (const auto& stream : probe.streams)
    if (stream.count("codec_type") && stream.at("codec_type") == type) return &stream;
  return nullptr;
}

// A base folder laid out as the front end leaves it: the stand-in in UNREAL,
// the encoder in ffmpeg, an empty capture_video.
struct EmulatorFolder {
  // The encoder is not put in place here: tests that need it call InstallRealFfmpeg themselves,
  // and the failure cases depend on its absence.
  EmulatorFolder() {
    base.MakeDirs(L"UNREAL");
    base.MakeDirs(L"capture_video");
    exe = base.CopyProgram(L"UNREAL\\Unreal.exe", L"Unreal.exe");
  }

  void WriteIni(const std::wstring& options, const std::wstring& pattern, const std::wstring& extra = L"",
                bool withPattern = true) const {
    // `extra` is appended behind the [VIDEO] keys, so it has to open its own section. Without the
    // pattern the ffmpeg.vout key is left out altogether, not written with an empty value.
    std::wstring ini = L"[VIDEO]\r\nffmpeg.exec=..\\ffmpeg\\ffmpeg64.exe\r\nffmpeg.parm=" + options + L"\r\n";
    if (withPattern) ini += L"ffmpeg.vout=" + pattern + L"\r\n";
    base.WriteFile(L"UNREAL\\Unreal.ini", Utf8Of(ini + extra));
  }

  // Runs the stand-in to its end; the exit code, or nothing when it outlived the bound.
  std::optional<DWORD> RunToEnd(const std::wstring& arguments = L"") const {
    Program program(exe.wstring(), (base / L"UNREAL").wstring(), arguments);
    DWORD code = 0;
    // A run past the bound yields nullopt, which equals no exit code, so the tests' comparison
    // with an expected code fails for it too.
    if (!program.WaitForExit(kRunBound, &code)) return std::nullopt;
    return code;
  }

  std::string Log() const { return base.ReadFile(L"UNREAL\\standin.log"); }

  BaseFolder base;
  fs::path exe;
};

// What a capture's streams must be.
struct CaptureFacts {
  const char* videoCodec;
  const char* width;
  // The numbers are kept as text because they are compared directly with the strings in ffprobe's
  // report.
  const char* frames;
  const char* audioCodec;
  const char* whyThoseFrames;
};

// Checks the capture `name` the stand-in left in capture_video; `probed`, when
// given, receives the probe for further checks.
void ExpectCapture(const EmulatorFolder& folder, const wchar_t* name, const CaptureFacts& expected,
                   ProbeResult* probed = nullptr) {
  const fs::path clip = folder.base / L"capture_video" / name;
  // A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop their own test as well.
  ASSERT_TRUE(fs::exists(clip)) << folder.Log();
  const ProbeResult probe = Probe(folder.base, clip);
  if (probed) *probed = probe;
  const auto* video = StreamOf(probe, "video");
  const auto* audio = StreamOf(probe, "audio");
  ASSERT_NE(video, nullptr) << probe.report;
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(video->at("codec_name"), expected.videoCodec);
  EXPECT_EQ(video->at("width"), expected.width);
  EXPECT_EQ(video->at("nb_read_frames"), expected.frames) << expected.whyThoseFrames;
  EXPECT_EQ(audio->at("codec_name"), expected.audioCodec);
}

constexpr wchar_t kAutoCapture[] = L"[STANDIN]\r\nAutoCaptureSeconds=2\r\nLog=standin.log\r\n";

TEST(StandinEmulator, AutoCaptureEncodesAClipWithVideoAndSoundAndLogsTheRun) {
  EmulatorFolder folder;
  if (!folder.base.InstallRealFfmpeg()) GTEST_SKIP() << "TAVI_FFMPEG_DIR names no FFmpeg";
  folder.WriteIni(kH264Options, kMp4Pattern, kAutoCapture);
  // With FFREPORT removed, the log line checked below does not depend on the environment the tests
  // run in. It has to happen before the start, when the child receives its environment.
  ScopedVariable noReport(L"FFREPORT", nullptr);

  ASSERT_EQ(folder.RunToEnd(), std::optional<DWORD>(0));

  ProbeResult probe;
  ASSERT_NO_FATAL_FAILURE(ExpectCapture(folder, L"video_01.02.2024_10-00-00_1.mp4",
                                        {"h264", "720", "75", "aac",
                                         "2 s at 50 frames per second, less the first half second"},
                                        &probe));
  // Of 100 frames the options cut 25, and the remaining 75 at 50 per second last 1.5 s. The
  // tolerance allows for sound that ends on a whole codec frame.
  EXPECT_NEAR(probe.duration, 1.5, 0.1);

  const std::string log = folder.Log();
  // Both sides are lowered because Windows paths may come back in a different letter case.
  EXPECT_NE(Lower(log).find(Lower("working directory: " + Utf8Of((folder.base / L"UNREAL").wstring()) + "\r\n")),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("FFREPORT: <unset>\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(Utf8Of(std::wstring(L"\" ") + kH264Options + L" -shortest \"file:")), std::string::npos) << log;
  EXPECT_NE(log.find("video_01.02.2024_10-00-00_1.mp4\"\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("encoder exit code: 0\r\n"), std::string::npos) << log;
}

TEST(StandinEmulator, StreamCopyGivesAPlayableAviBesideAnEarlierCaptureAndPassesFfreportOn) {
  EmulatorFolder folder;
  if (!folder.base.InstallRealFfmpeg()) GTEST_SKIP() << "TAVI_FFMPEG_DIR names no FFmpeg";
  folder.WriteIni(kStreamCopyOptions, kAviPattern, kAutoCapture);
  // Number 1 is occupied beforehand, so the new capture has to take number 2 and leave these bytes
  // alone.
  folder.base.WriteFile(L"capture_video\\video_01.02.2024_10-00-00_1.avi", "an earlier capture");
  ScopedVariable report(L"FFREPORT", L"file=encoder-report.log");

  ASSERT_EQ(folder.RunToEnd(), std::optional<DWORD>(0));

  EXPECT_EQ(folder.base.ReadFile(L"capture_video\\video_01.02.2024_10-00-00_1.avi"), "an earlier capture");
  ASSERT_NO_FATAL_FAILURE(ExpectCapture(folder, L"video_01.02.2024_10-00-00_2.avi",
                                        {"rawvideo", "360", "75", "pcm_s16le", "every copied frame decodes"}));

  const std::string log = folder.Log();
  EXPECT_NE(log.find("FFREPORT: file=encoder-report.log\r\n"), std::string::npos) << log;
  EXPECT_TRUE(folder.base.Exists(L"UNREAL\\encoder-report.log")) << "the encoder inherits the environment";
}

TEST(StandinEmulator, AnEncoderThatFailsEndsTheAutoCaptureWithItsOutputInTheLog) {
  EmulatorFolder folder;
  if (!folder.base.InstallRealFfmpeg()) GTEST_SKIP() << "TAVI_FFMPEG_DIR names no FFmpeg";
  folder.WriteIni(L"-c:v no_such_codec", kMp4Pattern, kAutoCapture);

  EXPECT_EQ(folder.RunToEnd(), std::optional<DWORD>(3));

  const std::string log = folder.Log();
  EXPECT_EQ(log.find("encoder exit code: 0"), std::string::npos) << log;
  EXPECT_NE(log.find("encoder exit code: "), std::string::npos) << log;
  EXPECT_NE(log.find("encoder said: ") , std::string::npos) << log;
  // The first and last positions differ only if the name occurs at least twice. If it were
  // missing, both would be npos, and the check would fail as well.
  EXPECT_NE(log.find("no_such_codec"), log.rfind("no_such_codec")) << "named in the command line and by the encoder";
}

// F8 with a modifier key held, as a person types it, into the stand-in's window.
void PressF8(HWND window, WORD modifier) {
  SetForegroundWindow(window);
  INPUT keys[4] = {};
  for (auto& key : keys) key.type = INPUT_KEYBOARD;
  // The modifier goes down before F8 and comes up after it. Entries without KEYEVENTF_KEYUP are
  // presses, and the final release keeps the modifier from staying down for later input.
  keys[0].ki.wVk = modifier;
  keys[1].ki.wVk = VK_F8;
  keys[2].ki.wVk = VK_F8;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = modifier;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
}
void PressCtrlF8(HWND window) { PressF8(window, VK_CONTROL); }

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The frame count the stand-in shows while it captures; -1 when it shows none.
long long CapturedFrames(HWND window) {
  for (HWND child : ChildrenOf(window)) {
    const std::wstring text = TextOf(child);
    if (text.rfind(L"Capturing: ", 0) != 0) continue;
    const auto open = text.rfind(L'(');
    // Reads the number behind the last opening parenthesis, so one earlier in the text does no
    // harm; wcstoll stops at the first character that is not a digit.
    return open == std::wstring::npos ? -1 : std::wcstoll(text.c_str() + open + 1, nullptr, 10);
  }
  return -1;
}

TEST(StandinEmulator, CtrlF8StartsAndStopsCapturesAndClosingFinishesTheRunningOne) {
  EmulatorFolder folder;
  if (!folder.base.InstallRealFfmpeg()) GTEST_SKIP() << "TAVI_FFMPEG_DIR names no FFmpeg";
  // No AutoCaptureSeconds here, so captures start and stop by keyboard alone.
  folder.WriteIni(kH264Options, kMp4Pattern, L"[STANDIN]\r\nLog=standin.log\r\n");
  Program program(folder.exe.wstring(), (folder.base / L"UNREAL").wstring());
  const HWND window = program.WaitForWindow(L"UnrealStandin");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window), L"Unreal (stand-in emulator)");
  for (const wchar_t* line : {L"CTRL+F8 start/stop video capture", L"ALT+F8 save snapshot",
                              L"Close this window to return", L"Not capturing"})
    EXPECT_NE(FindControl(window, line), nullptr) << Utf8Of(line);

  PressF8(window, VK_MENU);
  const fs::path snapshot = folder.base / L"UNREAL" / L"snapshot_1.bmp";
  // 54 bytes of headers and 360 * 288 * 3 = 311040 bytes of pixels make 311094. Rows of 1080 bytes
  // are a multiple of 4 and need no padding. Waiting for the full size also waits until the file
  // is completely written.
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(snapshot) && fs::file_size(snapshot) == 54 + 360 * 288 * 3; }, 10s))
      << "ALT+F8 saves the frame as a 24-bit BMP";

  // Two seconds of frames each: more than the half second the options cut off.
  PressCtrlF8(window);
  ASSERT_TRUE(WaitUntil([&] { return CapturedFrames(window) >= 100; }, 30s)) << folder.Log();
  PressCtrlF8(window);
  // The log is counted only after this text returns, since the encoder still has to finish once
  // the keys are pressed.
  ASSERT_TRUE(WaitUntil([&] { return FindControl(window, L"Not capturing") != nullptr; }, kRunBound)) << folder.Log();
  EXPECT_EQ(Count(folder.Log(), "encoder exit code: 0"), 1u) << folder.Log();

  PressCtrlF8(window);
  ASSERT_TRUE(WaitUntil([&] { return CapturedFrames(window) >= 100; }, 30s)) << folder.Log();
  PostMessageW(window, WM_CLOSE, 0, 0);
  // Starts at a value other than the expected 0, so an exit code that was never filled in cannot
  // pass.
  DWORD code = 99;
  ASSERT_TRUE(program.WaitForExit(kRunBound, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Count(folder.Log(), "encoder exit code: 0"), 2u) << folder.Log();

  for (const wchar_t* name : {L"video_01.02.2024_10-00-00_1.mp4", L"video_01.02.2024_10-00-00_2.mp4"}) {
    const ProbeResult probe = Probe(folder.base, folder.base / L"capture_video" / name);
    const auto* video = StreamOf(probe, "video");
    ASSERT_NE(video, nullptr) << Utf8Of(name) << "\n" << probe.report << folder.Log();
    // At least 100 frames less the 25 cut off leave 75. More are allowed, because capturing goes
    // on between the poll that sees 100 and the stop.
    EXPECT_GE(std::atoi(video->at("nb_read_frames").c_str()), 75) << Utf8Of(name);
    EXPECT_NE(StreamOf(probe, "audio"), nullptr) << Utf8Of(name);
  }
}

// The prefix and the text must be on the same line, so a mention elsewhere in the log does not
// count.
bool HasErrorLine(const std::string& log, const std::string& part) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("error: ", 0) == 0 && line.find(part) != std::string::npos) return true;
  return false;
}

// No encoder is installed: each error is found before one would be needed.
struct FailureCase {
  const char* name;
  bool withPattern;
  const wchar_t* arguments;
  DWORD exitCode;
  const char* logged;
};

class StandinEmulatorFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StandinEmulatorFailure, AutoCaptureLogsTheErrorAndEndsWithItsCode) {
  const FailureCase& failure = GetParam();
  EmulatorFolder folder;
  // The settings get no [STANDIN] section: capture length and log name come from the command line
  // in these cases.
  folder.WriteIni(kH264Options, kMp4Pattern, L"", failure.withPattern);

  EXPECT_EQ(folder.RunToEnd(failure.arguments), std::optional<DWORD>(failure.exitCode)) << folder.Log();

  const std::string log = folder.Log();
  EXPECT_TRUE(HasErrorLine(log, failure.logged)) << log;
  EXPECT_EQ(log.find("encoder: "), std::string::npos) << "no encoder was started";
  EXPECT_TRUE(folder.base.List(L"capture_video").empty());
}

// A missing encoder ends with code 2, a missing key or an unknown option with 1. The expected
// encoder path is only its tail, because the base folder in front of it is not fixed.
INSTANTIATE_TEST_SUITE_P(
    Standin, StandinEmulatorFailure,
    ::testing::Values(
        FailureCase{"EncoderMissing", true, L"--capture-seconds 1 --log standin.log", 2,
                    "\\ffmpeg\\ffmpeg64.exe does not exist."},
        FailureCase{"PatternKeyMissing", false, L"--capture-seconds 1 --log standin.log", 1,
                    "Unreal.ini has no [VIDEO] ffmpeg.vout value"},
        FailureCase{"UnknownOption", true, L"--capture-seconds 1 --log standin.log --fast", 1,
                    "Unknown option --fast."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavi::test

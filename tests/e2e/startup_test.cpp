// Start-up with the encoder probes, the settings files and the folder paths,
// seen from outside: the files left behind and the window's states.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

#include "base_folder.h"
#include "ini_text.h"
#include "uia.h"

namespace tavi::test {
namespace {

std::string PathText(const fs::path& path) { return path.string(); }

// A base folder with the program and the emulator folder.
struct Installation {
  Installation() {
    base.MakeDirs(L"UNREAL");
    exe = base.CopyProgram();
  }
  void InstallFakeEncoder(const std::string& behaviour) const {
    base.CopyProgram(L"ffmpeg\\ffmpeg64.exe", L"tavi_fake_encoder.exe");
    base.WriteFile(L"ffmpeg\\encoder_behaviour.txt", behaviour);
  }
  BaseFolder base;
  fs::path exe;
};

HWND CodecButton(HWND window, const wchar_t* group, const wchar_t* caption) {
  return FindInGroup(window, group, caption);
}

TEST(StartUp, FirstStartInAnEmptyFolderCreatesExactlyTheSettingsFiles) {
  Installation app;
  Program program(app.exe.wstring(), app.base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(program.NoMessageBoxWithin(500ms));

  const std::vector<IniEntry> expected{
      {"RESOLUTION", "capture", "8"},
      {"RESOLUTION", "transcode", "3"},
      {"CODEC", "capture", "0"},
      {"CODEC", "transcode", "1"},
      {"CODECS_CAPTURE", "x264",
       "-c:v libx264 -coder 1 -profile high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart -flags +cgop "
       "-pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags neighbor -r 50"},
      {"CODECS_CAPTURE", "x265",
       "-c:v libx265 -crf 15 -profile:v main10 -b:v 85M -minrate 85M -maxrate 85M -coder 1 -preset slow -pix_fmt "
       "yuv420p10le -bf 2 -tune fastdecode -movflags +faststart -flags +cgop -sws_flags neighbor -r 50"},
      {"CODECS_CAPTURE", "h264",
       "-c:v h264_nvenc -b:v 0 -crf 15 -profile main -g 25 -pix_fmt yuv420p -movflags +faststart -tune film -flags "
       "+cgop -sws_flags neighbor -r 50"},
      {"CODECS_CAPTURE", "h265",
       "-c:v hevc_nvenc -profile:v main10 -g 25 -pix_fmt yuv444p -preset llhp -rc constqp -qp 15 -init_qpB 2 "
       "-movflags +faststart -flags +cgop -sws_flags spline -r 50"},
      {"CODECS_CAPTURE", "audio", "-c:a aac -b:a 384k -ar 48000"},
      {"CODECS_TRANSCODE", "x264",
       "-c:v libx264 -coder 1 -profile:v high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart -flags +cgop "
       "-pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags spline -r 50"},
      {"CODECS_TRANSCODE", "x265",
       "-c:v libx265 -crf 15 -profile:v main10 -coder 1 -preset slow -pix_fmt yuv420p -b:v 0 -bf 2 -tune "
       "fastdecode -movflags +faststart -flags +cgop -sws_flags spline -r 50"},
      {"CODECS_TRANSCODE", "h264",
       "-c:v h264_nvenc -b:v 0 -crf 15 -profile:v main -g 25 -pix_fmt yuv420p -movflags +faststart -tune film "
       "-flags +cgop -sws_flags spline -r 50"},
      {"CODECS_TRANSCODE", "h265",
       "-c:v hevc_nvenc -profile:v main10 -g 25 -pix_fmt yuv444p -preset llhp -rc constqp -qp 15 -init_qpB 2 "
       "-movflags +faststart -flags +cgop -sws_flags spline -r 50"},
      {"CODECS_TRANSCODE", "audio_fade", "-c:a aac -b:a 384k -ar 48000"},
      {"CODECS_TRANSCODE", "audio_nofade", "-strict -2 -c:a copy"},
      {"CAPTURE", "fade", "0"},
      {"CAPTURE", "pad", "0"},
      {"TRANSCODE", "fade", "1"},
      {"TRANSCODE", "pad", "0"},
      {"TRANSCODE", "skip_transcoded", "0"},
      {"GENERAL", "music", "0"},
  };
  EXPECT_EQ(ReadIniEntries(app.base / L"tavimorunder.ini"), expected);
  EXPECT_EQ(ReadIniEntries(app.base / L"UNREAL\\Unreal.ini"),
            (std::vector<IniEntry>{{"VIDEO", "ffmpeg.exec", "..\\ffmpeg\\ffmpeg64.exe"}}));
  EXPECT_FALSE(app.base.Exists(L"ffmpeg\\test.mp4"));

  // The window shows the defaults.
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Resolution for capture", L"3600*2880 (!)")));
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Codec for capture", L"H.264 (CPU)")));
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Resolution for transcode", L"7680*4320 (8K) (!)")));
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Codec for transcode", L"H.265 (CPU)")));
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Transcode Effect", L"Add fade-out")));
  EXPECT_FALSE(IsChecked(FindInGroup(window, L"Transcode Effect", L"16:9")));
  EXPECT_FALSE(IsChecked(FindInGroup(window, L"Capture Effect", L"Add fade-out")));
  EXPECT_FALSE(IsChecked(FindControl(window, L"Music mute")));
  EXPECT_FALSE(IsChecked(FindInGroup(window, L"Tape settings", L"Use tape traps")))
      << "the emulator file had no value, so its default wins over the designed state";
  EXPECT_TRUE(IsChecked(FindInGroup(window, L"Stereo Preset", L"ABC")));
}

TEST(StartUp, RefusedEmulatorIniWriteShowsTheErrorAndKeepsTheWindow) {
  BaseFolder base;  // no UNREAL folder
  const fs::path exe = base.CopyProgram();
  base.WriteFile(L"tavimorunder.ini", "[AY]\r\n");
  Program program(exe.wstring(), base.path().wstring());
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, L"Tavimorunder");
  EXPECT_EQ(box->text, L"Unable to write to " + (base / L"UNREAL\\Unreal.ini").wstring() + L".");
  EXPECT_TRUE(box->hasIcon);
  AnswerMessageBox(*box, IDOK);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(IniValue(ReadIniEntries(base / L"tavimorunder.ini"), "GENERAL", "music"), "0")
      << "the settings file was loaded before the failing step";
  EXPECT_FALSE(base.Exists(L"UNREAL"));
}

struct ProbeCase {
  const char* name;
  const char* behaviour;     // encoder_behaviour.txt; nullptr: no encoder at all
  bool leftoverTestFile;     // a non-empty test.mp4 from an earlier run
  bool detected;             // "NVIDIA NVENC detected" shown
  bool h264Enabled, hevcEnabled;
  int shownCaptureCodec;     // with "H.265 (NVENC)" stored
};

class NvencProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(NvencProbe, OutcomeDecidesStatusLineButtonsAndFallback) {
  const ProbeCase& c = GetParam();
  Installation app;
  if (c.behaviour) app.InstallFakeEncoder(c.behaviour);
  if (c.leftoverTestFile) app.base.WriteFile(L"ffmpeg\\test.mp4", "left over");
  app.base.WriteFile(L"tavimorunder.ini", "[CODEC]\r\ncapture=3\r\ntranscode=3\r\n");

  Program program(app.exe.wstring(), app.base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(window));

  EXPECT_EQ(IsShown(FindControl(window, L"NVIDIA NVENC detected")), c.detected);
  EXPECT_EQ(IsShown(FindControl(window, L"NVIDIA NVENC NOT detected")), !c.detected);
  for (const wchar_t* group : {L"Codec for capture", L"Codec for transcode"}) {
    EXPECT_EQ(IsWindowEnabled(CodecButton(window, group, L"H.264 (NVENC)")), c.h264Enabled);
    EXPECT_EQ(IsWindowEnabled(CodecButton(window, group, L"H.265 (NVENC)")), c.hevcEnabled);
    EXPECT_TRUE(IsWindowEnabled(CodecButton(window, group, L"H.264 (CPU)")));
  }
  const wchar_t* captions[] = {L"H.264 (CPU)", L"H.265 (CPU)", L"H.264 (NVENC)", L"H.265 (NVENC)"};
  EXPECT_TRUE(IsChecked(CodecButton(window, L"Codec for capture", captions[c.shownCaptureCodec])));
  EXPECT_EQ(IniValue(ReadIniEntries(app.base / L"tavimorunder.ini"), "CODEC", "capture"), "3")
      << "the stored choice is written back before the fallback";
  EXPECT_FALSE(app.base.Exists(L"ffmpeg\\test.mp4")) << "the probe file is deleted in every case";

  if (c.behaviour) {
    const std::string ffmpeg = PathText(app.base / L"ffmpeg");
    EXPECT_EQ(app.base.ReadFile(L"ffmpeg\\encoder_calls.txt"),
              "\"" + ffmpeg + "\\ffmpeg64\" -y -i \"" + ffmpeg + "\\cuda.jpg\" -c:v h264_nvenc \"" + ffmpeg +
                  "\\test.mp4\"\n\"" + ffmpeg + "\\ffmpeg64\" -y -i \"" + ffmpeg + "\\cuda.jpg\" -c:v hevc_nvenc \"" +
                  ffmpeg + "\\test.mp4\"\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, NvencProbe,
    ::testing::Values(ProbeCase{"NoEncoder", nullptr, false, false, false, false, 1},
                      ProbeCase{"BothWork", "h264_nvenc=works\nhevc_nvenc=works\n", false, true, true, true, 3},
                      ProbeCase{"H264Only", "h264_nvenc=works\n", true, true, true, false, 3},
                      ProbeCase{"HevcOnly", "hevc_nvenc=works\n", false, false, false, true, 3},
                      ProbeCase{"EmptyOutputFails", "h264_nvenc=empty\nhevc_nvenc=empty\n", false, false, false,
                                false, 1},
                      // A file left by an earlier run proves nothing about this machine.
                      ProbeCase{"LeftoverFileWithoutEncoder", nullptr, true, false, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Test encodes that take seconds (a card whose encoder opens slowly): the
// window is there at once, with nothing that depends on them to choose, and
// afterwards it is as it always was.
TEST(StartUp, TheWindowShowsBeforeSlowNvencTestEncodesEnd) {
  Installation app;
  app.InstallFakeEncoder("h264_nvenc=slow:6000\nhevc_nvenc=slow:6000\n");
  app.base.WriteFile(L"tavimorunder.ini", "[CODEC]\r\ncapture=3\r\ntranscode=2\r\n");
  app.base.WriteFile(L"capture_video\\clip.mp4", "a capture");
  const auto launched = std::chrono::steady_clock::now();
  Program program(app.exe.wstring(), app.base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const auto shown = std::chrono::steady_clock::now();
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, L"START UnrealTSL")));
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, L"Transcode captured video")));
  EXPECT_FALSE(IsShown(FindControl(window, L"NVIDIA NVENC detected")));
  EXPECT_FALSE(IsShown(FindControl(window, L"NVIDIA NVENC NOT detected")));
  for (const wchar_t* group : {L"Codec for capture", L"Codec for transcode"})
    for (const wchar_t* nvenc : {L"H.264 (NVENC)", L"H.265 (NVENC)"})
      EXPECT_FALSE(IsWindowEnabled(CodecButton(window, group, nvenc)));

  ASSERT_TRUE(WaitForStartUpChecks(window, 120s));
  const auto tested = std::chrono::steady_clock::now();
  EXPECT_TRUE(IsShown(FindControl(window, L"NVIDIA NVENC detected")));
  for (const wchar_t* group : {L"Codec for capture", L"Codec for transcode"})
    for (const wchar_t* nvenc : {L"H.264 (NVENC)", L"H.265 (NVENC)"})
      EXPECT_TRUE(IsWindowEnabled(CodecButton(window, group, nvenc)));
  EXPECT_TRUE(IsChecked(CodecButton(window, L"Codec for capture", L"H.265 (NVENC)")));
  EXPECT_TRUE(IsChecked(CodecButton(window, L"Codec for transcode", L"H.264 (NVENC)")));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(FindControl(window, L"Transcode captured video")) != FALSE; }, 5s));
  const auto seconds = [](auto span) { return std::chrono::duration<double>(span).count(); };
  std::cout << "window after " << seconds(shown - launched) << " s, test encodes ended after "
            << seconds(tested - launched) << " s\n";
}

// Closing the window while a test encode hangs ends the encode and the program.
TEST(StartUp, ClosingTheWindowWhileATestEncodeHangsEndsItAndTheProgram) {
  Installation app;
  app.InstallFakeEncoder("h264_nvenc=hangs\n");
  Program program(app.exe.wstring(), app.base.path().wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const std::wstring encoder = (app.base / L"ffmpeg\\ffmpeg64.exe").wstring();
  ASSERT_TRUE(WaitUntil([&] { return !ProcessesOf(encoder).empty(); }, 10s));
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(program.WaitForExit(10s, &exitCode)) << "the program ended";
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(encoder).empty(); }, 5s)) << "no test encode is left running";
}

TEST(StartUp, PathsFollowTheWorkingDirectoryNotTheProgramFolder) {
  BaseFolder base;
  const fs::path exe = base.CopyProgram(L"app\\Tavimorunder.exe");
  base.MakeDirs(L"work\\UNREAL");
  base.CopyProgram(L"work\\ffmpeg\\ffmpeg64.exe", L"tavi_fake_encoder.exe");
  base.WriteFile(L"work\\ffmpeg\\encoder_behaviour.txt", "h264_nvenc=works\n");
  Program program(exe.wstring(), (base / L"work").wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(window));
  EXPECT_TRUE(IsShown(FindControl(window, L"NVIDIA NVENC detected")));
  EXPECT_TRUE(base.Exists(L"work\\tavimorunder.ini"));
  EXPECT_TRUE(base.Exists(L"work\\UNREAL\\Unreal.ini"));
  EXPECT_EQ(base.List(L"app"), std::vector<std::wstring>{L"Tavimorunder.exe"});
}

fs::path WindowsFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  return folder;
}

// A program whose path is longer than 255 characters (258: as long as
// CreateProcessW takes), started in the Windows folder, which is where the
// system starts a program whose folder is too deep to be a working directory
// (Wine does, for a folder of over 258 characters). The boxes have the
// program's title, and every file the program reads and writes lies in its
// own folder, where the emulator runs too; nothing lands in the Windows
// folder. (Deeper folders: the profile functions and the working directories
// are given short forms; CreateProcessW under Wine starts no program there.)
TEST(StartUp, AProgramFolderOfAnyLengthKeepsItsFilesInIt) {
  BaseFolder outer;
  // The folder's name fills what two backslashes and "Tavimorunder.exe" leave of 258.
  const std::size_t room = 258 - outer.path().native().size() - 2 - std::wstring(L"Tavimorunder.exe").size();
  const fs::path app = L"deep_" + std::wstring(room - 5, L'd');
  const fs::path exe = outer.CopyProgram((app / L"Tavimorunder.exe").wstring());
  ASSERT_EQ(exe.native().size(), 258u);
  const fs::path folder = outer / app;
  outer.CopyProgram((app / L"ffmpeg\\ffmpeg64.exe").wstring(), L"tavi_fake_encoder.exe");
  const fs::path windows = WindowsFolder();
  const wchar_t* written[] = {L"tavimorunder.ini", L"2023_Ornk-Duvirizoriza.mp3", L"UNREAL"};
  std::vector<bool> thereBefore;
  for (const wchar_t* name : written) thereBefore.push_back(fs::exists(windows / name));

  {
    // No emulator folder yet: the error box names the emulator's file in the program's folder.
    Program program(exe.wstring(), windows.wstring());
    const auto box = program.WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Tavimorunder");
    EXPECT_EQ(box->text, L"Unable to write to " + (folder / L"UNREAL\\Unreal.ini").wstring() + L".");
    AnswerMessageBox(*box, IDOK);
    ASSERT_NE(program.WaitForWindow(), nullptr);
  }
  outer.WriteFile(app / L"UNREAL\\Unreal.ini", "[STANDIN]\r\nLog=standin.log\r\n");
  outer.CopyProgram((app / L"UNREAL\\Unreal.exe").wstring(), L"Unreal.exe");
  Program program(exe.wstring(), windows.wstring());
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(window));
  EXPECT_TRUE(program.NoMessageBoxWithin(500ms));
  // ...\ffmpeg\ffmpeg64.exe is 261 characters long here: no program of that
  // name can be started, so the test encodes fail and say so, as for a
  // missing encoder, and leave nothing behind.
  EXPECT_TRUE(IsShown(FindControl(window, L"NVIDIA NVENC NOT detected")));
  EXPECT_FALSE(fs::exists(folder / L"ffmpeg\\encoder_calls.txt"));
  EXPECT_EQ(IniValue(ReadIniEntries(folder / L"tavimorunder.ini"), "RESOLUTION", "capture"), "8");
  EXPECT_EQ(IniValue(ReadIniEntries(folder / L"UNREAL\\Unreal.ini"), "VIDEO", "ffmpeg.exec"),
            "..\\ffmpeg\\ffmpeg64.exe");
  EXPECT_GT(fs::file_size(folder / L"2023_Ornk-Duvirizoriza.mp3"), 0u);

  // The emulator runs in its own folder, where its relative paths lead.
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  HWND emulator = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (emulator = FindWindowOfProgramIn(folder.wstring(), L"UnrealStandin")); },
                        60s))
      << "the emulator runs";
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(folder / L"UNREAL\\standin.log"); }, 10s)) << "in its own folder";
  PostMessageW(emulator, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 60s)) << "the session ended";
  EXPECT_TRUE(program.NoMessageBoxWithin(500ms));
  for (std::size_t i = 0; i < std::size(written); ++i)
    if (!thereBefore[i]) EXPECT_FALSE(fs::exists(windows / written[i])) << "nothing in the Windows folder";
}

// The settings file the program writes for itself, when it holds no
// settings: its bytes are kept under another name, never over an existing
// file, the window comes up with the defaults written to a new file, and a
// box says so. (A garbled file of 10 MB once kept the window away for 95 s.)
struct UnreadableCase {
  const char* name;
  std::string bytes;
  bool nameTaken;  // a file "tavimorunder.ini.unreadable" is there already
  const wchar_t* keptAs;
  const wchar_t* why;
};

std::string Garbled(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string LargeValidSettings() {
  std::string text = "[GENERAL]\r\nmusic=1\r\n[NOTES]\r\n";
  for (int i = 0; text.size() <= 1024 * 1024; ++i) text += "note" + std::to_string(i) + "=kept for later\r\n";
  return text;
}

class UnreadableSettings : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettings, AreKeptAsideAndTheDefaultsWrittenAfresh) {
  const UnreadableCase& c = GetParam();
  Installation app;
  app.base.WriteFile(L"tavimorunder.ini", c.bytes);
  if (c.nameTaken) app.base.WriteFile(L"tavimorunder.ini.unreadable", "an earlier one");
  Program program(app.exe.wstring(), app.base.path().wstring());
  const auto box = program.WaitForMessageBox(60s);
  ASSERT_TRUE(box.has_value());
  const std::wstring settings = (app.base / L"tavimorunder.ini").wstring();
  EXPECT_EQ(box->text, L"The settings file " + settings + L" " + c.why + L". It was kept as " +
                           (app.base / c.keptAs).wstring() +
                           L", and the default settings were written to a new " + settings + L".");
  EXPECT_EQ(box->caption, L"Tavimorunder");
  AnswerMessageBox(*box, IDOK);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(program.NoMessageBoxWithin(500ms));
  EXPECT_TRUE(app.base.ReadFile(c.keptAs) == c.bytes) << "every byte kept";
  if (c.nameTaken) EXPECT_EQ(app.base.ReadFile(L"tavimorunder.ini.unreadable"), "an earlier one");
  const std::vector<IniEntry> fresh = ReadIniEntries(app.base / L"tavimorunder.ini");
  EXPECT_EQ(IniValue(fresh, "RESOLUTION", "capture"), "8") << "a fresh file with the defaults";
  EXPECT_EQ(IniValue(fresh, "GENERAL", "music"), "0");
  EXPECT_FALSE(IsChecked(FindControl(window, L"Music mute")));

  // The next start finds a sound file and says nothing.
  program.Close();
  Program again(app.exe.wstring(), app.base.path().wstring());
  ASSERT_NE(again.WaitForWindow(), nullptr);
  EXPECT_TRUE(again.NoMessageBoxWithin(1s));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettings,
    ::testing::Values(UnreadableCase{"Garbled10MB", Garbled(10 * 1024 * 1024), false,
                                     L"tavimorunder.ini.unreadable", L"is larger than 64 KB"},
                      UnreadableCase{"GarbledSmall", Garbled(4096), true, L"tavimorunder.ini (2).unreadable",
                                     L"is not a text file"},
                      UnreadableCase{"ValidButLarge", LargeValidSettings(), false, L"tavimorunder.ini.unreadable",
                                     L"is larger than 64 KB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The emulator's file is the user's: one that is not text is neither read
// nor written nor moved, at start-up or by START, and the user is told.
TEST(StartUp, AnEmulatorSettingsFileThatIsNotTextIsLeftAsItIs) {
  Installation app;
  const std::string garbled = Garbled(4096);
  app.base.WriteFile(L"UNREAL\\Unreal.ini", garbled);
  Program program(app.exe.wstring(), app.base.path().wstring());
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  const std::wstring expected = L"The emulator's settings file " + (app.base / L"UNREAL\\Unreal.ini").wstring() +
                                L" is not a text file: it was neither read nor written.";
  EXPECT_EQ(box->text, expected);
  AnswerMessageBox(*box, IDOK);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(window));
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  const auto refused = program.WaitForMessageBox();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, expected);
  AnswerMessageBox(*refused, IDOK);
  EXPECT_TRUE(app.base.ReadFile(L"UNREAL\\Unreal.ini") == garbled) << "the file is as it was";
  EXPECT_EQ(app.base.List(L"UNREAL"), std::vector<std::wstring>{L"Unreal.ini"});
}

TEST(StartUp, RealFfmpegWithoutAnNvidiaGpuFindsNoNvenc) {
  Installation app;
  ASSERT_TRUE(app.base.InstallRealFfmpeg()) << "the test run must give TAVI_FFMPEG_DIR";
  // A real picture for the probe, made by the real encoder.
  {
    Program maker((app.base / L"ffmpeg\\ffmpeg64.exe").wstring(), (app.base / L"ffmpeg").wstring(),
                  L"-v error -f lavfi -i testsrc=size=64x48 -frames:v 1 cuda.jpg");
    ASSERT_TRUE(maker.WaitForExit(60s));
  }
  ASSERT_TRUE(app.base.Exists(L"ffmpeg\\cuda.jpg"));
  Program program(app.exe.wstring(), app.base.path().wstring());
  const HWND window = program.WaitForWindow(L"TForm1", 120s);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForStartUpChecks(window));
  EXPECT_TRUE(IsShown(FindControl(window, L"NVIDIA NVENC NOT detected")));
  EXPECT_FALSE(IsWindowEnabled(CodecButton(window, L"Codec for capture", L"H.264 (NVENC)")));
  EXPECT_FALSE(IsWindowEnabled(CodecButton(window, L"Codec for transcode", L"H.265 (NVENC)")));
  EXPECT_FALSE(app.base.Exists(L"ffmpeg\\test.mp4"));
}

}  // namespace
}  // namespace tavi::test

// START with the stand-in emulator: what the emulator is given, the window
// while it runs, and the whole road from a capture to a transcoded file.
#include "ini_text.h"
#include "transcode_rig.h"

namespace tavi::test {
namespace {

const std::string kC1 =
    "-c:v libx264 -coder 1 -profile high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart -flags +cgop "
    "-pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags neighbor -r 50";
const std::string kC2 =
    "-c:v libx265 -crf 15 -profile:v main10 -b:v 85M -minrate 85M -maxrate 85M -coder 1 -preset slow -pix_fmt "
    "yuv420p10le -bf 2 -tune fastdecode -movflags +faststart -flags +cgop -sws_flags neighbor -r 50";
// The audio preset follows the video preset after one blank. The case with an empty audio preset
// therefore expects neither this text nor the blank.
const std::string kS2 = "-c:a aac -b:a 384k -ar 48000";

// The window of the stand-in that this test's program started from its base folder.
HWND StandinWindow(const BaseFolder& base) { return FindWindowOfProgramIn(base.path().wstring(), L"UnrealStandin"); }

// The stand-in's log lines that start with `prefix`.
std::vector<std::string> LogLines(const BaseFolder& base, const std::string& prefix) {
  // Lines come back in the order they were logged and without the prefix, so two emulator sessions
  // give two entries and a test can compare the whole vector. Repeated values are kept.
  std::vector<std::string> lines;
  std::istringstream log(base.ReadFile(L"UNREAL\\standin.log"));
  for (std::string line; std::getline(log, line);) {
    // getline splits at the line feed only. A carriage return left at the end would make "<unset>"
    // differ from the expected text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
  }
  return lines;
}

// One set of stored choices and the emulator settings that must come of it. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct ParmCase {
  const char* name;
  const char* settings;  // tavimorunder.ini
  std::string parm;      // expected ffmpeg.parm
  const char* extension;
};

class StartWritesTheEmulatorSettings : public ::testing::TestWithParam<ParmCase> {};

TEST_P(StartWritesTheEmulatorSettings, EightValuesTheEmulatorSeesAndTheWindowWhileItRuns) {
  TranscodeRig rig(GetParam().settings);
  ASSERT_TRUE(rig.ready);
  rig.base.CopyProgram(L"UNREAL\\Unreal.exe", L"Unreal.exe");
  rig.base.WriteFile(L"UNREAL\\Unreal.ini",
                     "[MISC]\r\nTapeTraps=1\r\n[AY]\r\nStereo=abc\r\n[STANDIN]\r\nLog=standin.log\r\n");
  const HWND window = rig.Start();
  ASSERT_NE(window, nullptr);
  // A choice changed in the window is saved by START.
  ASSERT_TRUE(Click(FindInGroup(window, L"Resolution for transcode", L"1920*1080 (Full HD)")));
  // This click is expected as pad=1 in the saved settings, and the resolution above it as
  // transcode=1. Neither is in the stored settings of the cases, so the values can only come from
  // START saving the window.
  ASSERT_TRUE(Click(FindInGroup(window, L"Transcode Effect", L"16:9")));

  SYSTEMTIME before{};
  GetLocalTime(&before);
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  ASSERT_TRUE(WaitUntil([&] { return StandinWindow(rig.base) != nullptr; }, 60s)) << "the emulator runs";
  SYSTEMTIME after{};
  GetLocalTime(&after);
  EXPECT_FALSE(IsWindowVisible(window)) << "the window is hidden while the emulator runs";

  const auto emulator = ReadIniEntries(rig.base / L"UNREAL\\Unreal.ini");
  const std::vector<std::pair<std::string, std::string>> expectedKeys{
      {"MISC", "TapeTraps"}, {"AY", "Stereo"},        {"STANDIN", "Log"},          {"VIDEO", "ffmpeg.exec"},
      {"VIDEO", "Border"},   {"VIDEO", "video"},      {"VIDEO", "driver"},         {"MISC", "TapeAutoStart"},
      {"VIDEO", "ffmpeg.parm"}, {"VIDEO", "ffmpeg.vout"}};
  // Ten entries are expected: the three seeded ones and seven that the program adds. The equal
  // count, together with the search for each key below, leaves no room for an entry nobody
  // expects. With the replaced Stereo, the program sets eight values.
  EXPECT_EQ(emulator.size(), expectedKeys.size());
  for (const auto& [section, key] : expectedKeys)
    EXPECT_NE(IniValue(emulator, section, key), "<missing>") << section << "/" << key;
  EXPECT_EQ(IniValue(emulator, "VIDEO", "Border"), "3");
  EXPECT_EQ(IniValue(emulator, "VIDEO", "video"), "double");
  EXPECT_EQ(IniValue(emulator, "VIDEO", "driver"), "blt");
  EXPECT_EQ(IniValue(emulator, "MISC", "TapeTraps"), "1");
  EXPECT_EQ(IniValue(emulator, "MISC", "TapeAutoStart"), "0");
  EXPECT_EQ(IniValue(emulator, "AY", "Stereo"), "mono") << "an unknown layout is replaced by the item shown";
  EXPECT_EQ(IniValue(emulator, "VIDEO", "ffmpeg.parm"), GetParam().parm);
  const std::string vout = IniValue(emulator, "VIDEO", "ffmpeg.vout");
  // The longest name takes 48 characters: 23 up to "video_", 10 for the day, 1 for the underscore,
  // 8 for the time, 2 for "_#" and 4 for the extension. With the closing zero that is 49 of the
  // 64.
  char lowest[64], highest[64];
  snprintf(lowest, sizeof lowest, "..\\capture_video\\video_%02d.%02d.%04d_%02d-%02d-%02d_#%s", before.wDay,
           before.wMonth, before.wYear, before.wHour, before.wMinute, before.wSecond, GetParam().extension);
  snprintf(highest, sizeof highest, "..\\capture_video\\video_%02d.%02d.%04d_%02d-%02d-%02d_#%s", after.wDay,
           after.wMonth, after.wYear, after.wHour, after.wMinute, after.wSecond, GetParam().extension);
  EXPECT_TRUE(vout >= lowest && vout <= highest) << vout << " between " << lowest << " and " << highest;
  // Six characters are "_#" and an extension of four, such as ".mp4". An extension of another
  // length in a new case would need another number here.
  EXPECT_EQ(vout.substr(vout.size() - 6), std::string("_#") + GetParam().extension);

  const auto settings = ReadIniEntries(rig.base / L"tavimorunder.ini");
  EXPECT_EQ(IniValue(settings, "RESOLUTION", "transcode"), "1");
  EXPECT_EQ(IniValue(settings, "TRANSCODE", "pad"), "1");

  // The capture's path begins with "..\", so it leads to capture_video beside UNREAL only if the
  // emulator is started with UNREAL as its working directory.
  EXPECT_EQ(LogLines(rig.base, "working directory: "),
            std::vector<std::string>{(rig.base / L"UNREAL").string()});
  // FFmpeg writes a report file when it finds FFREPORT in its environment, and child processes
  // inherit that variable. The emulator must not be given it.
  EXPECT_EQ(LogLines(rig.base, "FFREPORT: "), std::vector<std::string>{"<unset>"});

  PostMessageW(StandinWindow(rig.base), WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 60s)) << "shown again afterwards";
  EXPECT_TRUE(rig.program->NoMessageBoxWithin(2s)) << "nothing captured: no question";
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(FindControl(window, L"START UnrealTSL")) != FALSE; }, 5s));
  // No file was captured, so the capture folder is still empty and there is nothing to transcode.
  EXPECT_TRUE(rig.WaitForTranscodeButton(false));
}

// A 4800 by 3840 picture is padded to 16:9: 3840 * 16 / 9 = 6826.67, cut to 6826. The fade at the
// end is made by reversing the stream, fading in over the first second and reversing it back,
// which needs no known length; the sound goes the same way. Item 12 copies the stream without
// decoding it, so no filter can apply and the stored fade, pad and codec presets leave no trace in
// the parameters.
INSTANTIATE_TEST_SUITE_P(
    Choices, StartWritesTheEmulatorSettings,
    ::testing::Values(
        ParmCase{"Stream1800H264", "[RESOLUTION]\r\ncapture=4\r\n[CODEC]\r\ncapture=0\r\n",
                 "-ss 00:00:00.500 -vf scale=1800:1440 -af volume=2.500000 " + kC1 + " " + kS2, ".mp4"},
        ParmCase{"Large4800WithPadAndFade",
                 "[RESOLUTION]\r\ncapture=10\r\n[CODEC]\r\ncapture=1\r\n[CAPTURE]\r\nfade=1\r\npad=1\r\n",
                 "-ss 00:00:00.500 -vf scale=4800:3840,pad=6826:3840:(ow-iw)/2:(oh-ih)/2,reverse,fade=t=in:st=0:d=1,"
                 "reverse -af volume=2.500000,areverse,afade=t=in:st=0:d=1,areverse " + kC2 + " " + kS2,
                 ".mp4"},
        // Without NVENC the stored "H.265 (NVENC)" is shown, and used, as "H.265 (CPU)". The
        // empty audio preset leaves a trailing blank, which the INI file does not keep.
        ParmCase{"NvencFallsBackToCpu", "[RESOLUTION]\r\ncapture=0\r\n[CODEC]\r\ncapture=3\r\n[CODECS_CAPTURE]\r\naudio=\r\n",
                 "-ss 00:00:00.500 -vf scale=720:576 -af volume=2.500000 " + kC2, ".mp4"},
        ParmCase{"RawVideoCopiesTheStream", "[RESOLUTION]\r\ncapture=12\r\n[CAPTURE]\r\nfade=1\r\npad=1\r\n",
                 "-ss 00:00:00.500 -c copy", ".avi"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole road: START, a short capture through the real FFmpeg, the
// question, and on Yes a transcoded file.
struct RoadCase {
  const char* name;
  // Stored as the capture resolution: 0 is encoded with the x264 preset into ".mp4", 12 is the raw
  // copy into ".avi".
  int captureItem;
  const wchar_t* captureExtension;
  // Where the program lies inside the test's folder: a profile named in
  // letters outside the system's code page must not cost a log.
  const wchar_t* programFolder = L"";
};

class CaptureRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(CaptureRoad, CaptureThenTranscodeOnYes) {
  // The capture runs at 50 frames a second and the transcode at 25, both with the fastest x264
  // preset to keep the test short. Fade and pad are on for the transcode only.
  TranscodeRig rig("[RESOLUTION]\r\ncapture=" + std::to_string(GetParam().captureItem) +
                   "\r\ntranscode=0\r\n[CODEC]\r\ncapture=0\r\ntranscode=0\r\n"
                   "[CODECS_CAPTURE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 50\r\n"
                   "[CODECS_TRANSCODE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n"
                   "[TRANSCODE]\r\nfade=1\r\npad=1\r\n",
                   GetParam().programFolder);
  ASSERT_TRUE(rig.ready);
  rig.base.CopyProgram(L"UNREAL\\Unreal.exe", L"Unreal.exe");
  rig.base.WriteFile(L"UNREAL\\Unreal.ini", "[STANDIN]\r\nAutoCaptureSeconds=2\r\nLog=standin.log\r\n");
  const HWND window = rig.Start();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));

  auto question = rig.program->WaitForMessageBox(180s);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->text, L"Transcode the captured video?");
  EXPECT_EQ(question->buttons, (std::vector<std::wstring>{L"&Yes", L"&No"}));
  const auto captured = rig.base.List(L"capture_video");
  // The single name is used as captured[0] from here on, so the test must end here if there is
  // none.
  ASSERT_EQ(captured.size(), 1u);
  EXPECT_EQ(fs::path(captured[0]).extension().wstring(), GetParam().captureExtension);
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, L"START UnrealTSL")));
  EXPECT_FALSE(IsWindowEnabled(rig.TranscodeButton())) << "no second job while this one runs";
  AnswerMessageBox(*question, IDYES);

  const auto finished = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(finished.has_value());
  EXPECT_EQ(finished->text, L"Render is FINISHED!!!");
  AnswerMessageBox(*finished, IDOK);
  const std::wstring stem = fs::path(captured[0]).stem().wstring();
  // The capture's name contains dots, which would match any character in a pattern, so each
  // special character gets a backslash first. The stamp that follows is not known beforehand and
  // is matched by its shape: digits and dots, an underscore, digits and hyphens.
  const std::wstring named = std::regex_replace(stem, std::wregex(LR"([.^$|()\[\]{}*+?\\])"), L"\\$&") + L"_[0-9.]+_[0-9-]+";
  const auto outputs = rig.Outputs(named + L"_Uptime_[0-9]+sec\\.mp4");
  ASSERT_EQ(outputs.size(), 1u);
  const auto logs = rig.Outputs(named + L"\\.log");
  ASSERT_EQ(logs.size(), 1u) << "the encoder's report under the output's name";
  EXPECT_NE(rig.base.ReadFile(fs::path(L"transcode_video") / logs[0]).find("ffmpeg"), std::string::npos);
  // No report may be left under its temporary name once the log has its final one.
  EXPECT_TRUE(rig.Outputs(L"tavi-report-.*").empty());
  const StreamFacts facts = rig.Probe(rig.base / L"transcode_video" / outputs[0]);
  EXPECT_EQ(facts.height, 720);
  // Resolution 0 gives 720 lines, and the padding widens them to 16:9: 720 * 16 / 9 = 1280.
  EXPECT_EQ(facts.width, 1280);
  EXPECT_EQ(facts.audioCodec, "aac");
  EXPECT_NEAR(facts.duration, 1.5, 0.3) << "two seconds captured, the first half second skipped";
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(FindControl(window, L"START UnrealTSL")) != FALSE; }, 5s));
  EXPECT_TRUE(rig.WaitForTranscodeButton(true));

  // A second session after a transcode: the emulator still sees no FFREPORT,
  // the earlier capture is offered again, and No leaves everything as it is.
  const auto transcodedBefore = rig.base.List(L"transcode_video");
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  question = rig.program->WaitForMessageBox(180s);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->text, L"Transcode the captured video?");
  AnswerMessageBox(*question, IDNO);
  EXPECT_TRUE(rig.program->NoMessageBoxWithin(2s));
  EXPECT_EQ(rig.base.List(L"capture_video").size(), 2u);
  EXPECT_EQ(rig.base.List(L"transcode_video"), transcodedBefore);
  // One entry for each session. The second is the telling one: a variable left set in the program
  // by the transcode in between would have been inherited by this emulator.
  EXPECT_EQ(LogLines(rig.base, "FFREPORT: "), (std::vector<std::string>{"<unset>", "<unset>"}));
  EXPECT_TRUE(rig.WaitForTranscodeButton(true));
}

// The raw capture differs only in the source, so its transcoded file must meet the same
// expectations as the others. The folder's letters are written as escapes, which keeps them
// independent of the encoding this source is read in.
INSTANTIATE_TEST_SUITE_P(Captures, CaptureRoad,
                         ::testing::Values(RoadCase{"H264", 0, L".mp4"}, RoadCase{"RawVideo", 12, L".avi"},
                                           RoadCase{"ProgramFolderInCyrillicAndChinese", 0, L".mp4",
                                                    L"\u0414\u043c\u0438\u0442\u0440\u0438\u0439\\Desktop\\"
                                                    L"\u4e2d\u6587 Tavimorunder"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The batch after a session stops like the Transcode button's: the running
// file is finished, no other is started, and the box says how far it got.
TEST(CaptureSession, ThePostCaptureBatchStopsAfterTheRunningFile) {
  TranscodeRig rig("[RESOLUTION]\r\ncapture=0\r\ntranscode=0\r\n[CODEC]\r\ncapture=0\r\ntranscode=0\r\n"
                   "[CODECS_CAPTURE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 50\r\n"
                   "[CODECS_TRANSCODE]\r\nx264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n");
  ASSERT_TRUE(rig.ready);
  rig.base.CopyProgram(L"UNREAL\\Unreal.exe", L"Unreal.exe");
  rig.base.WriteFile(L"UNREAL\\Unreal.ini", "[STANDIN]\r\nAutoCaptureSeconds=2\r\n");
  // Listed before the capture ("video_..."): the batch starts with the long one.
  rig.AddClip(L"clip_10s.mp4", L"a_long.mp4");
  // With the session's own capture these two clips make the three files that the closing box
  // counts.
  rig.AddClip(L"clip_3s.mp4", L"b_short.mp4");
  const HWND window = rig.Start();
  ASSERT_NE(window, nullptr);
  const HWND button = rig.TranscodeButton();
  // The button has to be seen enabled before START. Otherwise its disabled state during the
  // session could simply be the one it started with.
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  ASSERT_TRUE(WaitUntil([&] { return StandinWindow(rig.base) != nullptr; }, 60s));
  EXPECT_FALSE(IsWindowEnabled(button)) << "no stop button during the emulator session";
  EXPECT_EQ(CaptionOf(button), L"Transcode captured video");

  const auto question = rig.program->WaitForMessageBox(180s);
  ASSERT_TRUE(question.has_value());
  ASSERT_EQ(question->text, L"Transcode the captured video?");
  AnswerMessageBox(*question, IDYES);
  ASSERT_TRUE(rig.WaitUntilEncoding(L"a_long"));
  // A fatal failure inside a helper ends only the helper. The macro ends this test too, instead of
  // letting it wait minutes for a batch that was never told to stop.
  ASSERT_NO_FATAL_FAILURE(rig.PressStopAfterThisFile(button));

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Render is FINISHED!!!\n\nStopped after 1 of 3 files.");
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.Outputs(L"a_long_07\\.04\\.2023_14-05-08_Uptime_[0-9]+sec\\.mp4").size(), 1u);
  // The capture's output would begin with "video_", so this pattern covers both files that were
  // still waiting.
  EXPECT_TRUE(rig.Outputs(L"(b_short|video_).*").empty()) << "no later file was started";
  EXPECT_TRUE(WaitUntil([&] { return CaptionOf(button) == L"Transcode captured video"; }, 5s));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(FindControl(window, L"START UnrealTSL")) != FALSE; }, 5s));
  EXPECT_TRUE(rig.WaitForTranscodeButton(true));
}

// Without the UNREAL folder the emulator's INI file cannot be written. START must then report the
// path, launch nothing and leave the window usable, while the choice just made is already stored
// in the program's own file.
TEST(CaptureSession, RefusedEmulatorWriteKeepsTheSavedChoicesAndTheWindowIdle) {
  BaseFolder base;  // no UNREAL folder
  const fs::path exe = base.CopyProgram();
  Program program(exe.wstring(), base.path().wstring());
  // The show handler meets the same refusal first.
  auto box = program.WaitForMessageBox();
  // This box belongs to the start of the program and must be answered first; the box after START
  // has the same cause and is waited for separately.
  ASSERT_TRUE(box.has_value());
  AnswerMessageBox(*box, IDOK);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Click(FindInGroup(window, L"Resolution for capture", L"1440*1152")));
  ASSERT_TRUE(PressAsync(FindControl(window, L"START UnrealTSL")));
  box = program.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"Unable to write to " + (base / L"UNREAL\\Unreal.ini").wstring() + L".");
  EXPECT_TRUE(box->hasIcon);
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(IniValue(ReadIniEntries(base / L"tavimorunder.ini"), "RESOLUTION", "capture"), "3")
      << "the choices are saved before the emulator's file is written";
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(IsWindowEnabled(FindControl(window, L"START UnrealTSL")));
  // The refused write must not create the folder it was missing.
  EXPECT_FALSE(base.Exists(L"UNREAL"));
}

}  // namespace
}  // namespace tavi::test

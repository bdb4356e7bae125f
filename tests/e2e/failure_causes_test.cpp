// Batches whose files fail for a cause outside the capture itself, with the
// real FFmpeg: a transcode folder that cannot take the output, a name whose
// output path is longer than the tools open, a capture folder removed during
// the batch, a capture named as a Windows device. Each file's reason names
// that cause, the other files are transcoded, and the window ends up idle.
//
// Some of these folders only Linux can make (a link that leads to itself, a
// folder not even its owner may write to, a folder removed while the encoder
// reads a file in it): Wine starts Linux programs as it starts its own.
#include "transcode_rig.h"

namespace tavi::test {
namespace {


std::wstring FailureBox(const std::vector<std::pair<std::wstring, std::wstring>>& failures) {
  std::wstring text = L"Render is FINISHED!!!\n\nThese files were not transcoded:";
  for (const auto& [entry, reason] : failures) text += L"\n" + entry + L": " + reason;
  return text;
}

std::string AsciiOf(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

// The Linux path that Wine gives a Windows path.
std::string LinuxPath(const fs::path& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  const auto toUnix =
      reinterpret_cast<ToUnix>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  if (!toUnix) return {};
  char* name = toUnix(path.c_str());
  if (!name) return {};
  std::string unix(name);
  HeapFree(GetProcessHeap(), 0, name);
  return unix;
}

// Runs a Linux shell script and waits until it has ended. Wine gives no
// handle for a Linux program, so the script leaves a file when it is done.
bool RunLinuxScript(const BaseFolder& base, const std::string& script) {
  static int runs = 0;
  const fs::path done = base / (L"linux-script-" + std::to_wstring(++runs) + L".done");
  const std::string command = script + "; touch '" + LinuxPath(done) + "'";
  // One argument, as Wine splits a command line: a quote inside it is escaped.
  std::wstring line = L"/bin/sh -c \"";
  for (const char c : command) line += c == '"' ? std::wstring(L"\\\"") : std::wstring(1, static_cast<wchar_t>(c));
  line += L"\"";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return false;
  if (started.hProcess) CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  const bool ended = WaitUntil([&] { return fs::exists(done); }, 30s);
  std::error_code ignored;
  fs::remove(done, ignored);
  return ended;
}

bool CanCreateFileIn(const fs::path& folder) {
  const fs::path probe = folder / L"can-write.txt";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// --- A transcode folder that cannot take the output -------------------------

enum class FolderKind { kFile, kLinkLoop, kReadOnly };

struct FolderCase {
  const char* name;
  FolderKind kind;
  DWORD systemError;  // whose text the reason quotes
};

class UnusableTranscodeFolder : public ::testing::TestWithParam<FolderCase> {};

// Before this was checked, the encoder met the folder first: "could not be
// started: Directory name invalid" for a file or a link loop (the encoder
// runs in that folder), "no log was written" for a read-only folder.
TEST_P(UnusableTranscodeFolder, IsEveryFilesReasonAndNothingIsWritten) {
  const FolderCase& c = GetParam();
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  const fs::path folder = rig.base / L"transcode_video";
  const std::string linuxFolder = LinuxPath(folder);
  ASSERT_FALSE(linuxFolder.empty());
  switch (c.kind) {
    case FolderKind::kFile:
      rig.base.WriteFile(L"transcode_video", "a file where the folder would be");
      break;
    case FolderKind::kLinkLoop:
      ASSERT_TRUE(RunLinuxScript(rig.base, "ln -s transcode_video '" + linuxFolder + "'"));
      break;
    case FolderKind::kReadOnly:
      // Its owner cannot write there; nor can root, for whom the folder is
      // made unchangeable too.
      rig.base.MakeDirs(L"transcode_video");
      ASSERT_TRUE(RunLinuxScript(rig.base, "chmod a-w '" + linuxFolder + "' && { [ \"$(id -u)\" != 0 ] || chattr +i '" +
                                               linuxFolder + "'; }"));
      ASSERT_FALSE(CanCreateFileIn(folder)) << "the folder could not be made read-only here";
      break;
  }
  rig.AddClip(L"clip_3s.mp4", L"a_first.mp4");
  rig.AddClip(L"clip_3s.mp4", L"b_second.mp4");
  const auto sources = rig.Sources();
  ASSERT_NE(rig.Start(), nullptr);

  const auto box = rig.RunBatch(120s);
  // What the base folder's removal could not undo.
  if (c.kind == FolderKind::kReadOnly)
    EXPECT_TRUE(RunLinuxScript(rig.base, "chattr -i '" + linuxFolder + "' 2>/dev/null; chmod u+w '" + linuxFolder + "'"));
  if (c.kind == FolderKind::kLinkLoop) EXPECT_TRUE(RunLinuxScript(rig.base, "rm '" + linuxFolder + "'"));
  ASSERT_TRUE(box.has_value());
  const std::wstring reason = L"the transcode folder cannot be written: " + SystemReason(c.systemError);
  EXPECT_EQ(box->text, FailureBox({{L"a_first.mp4", reason}, {L"b_second.mp4", reason}}));
  AnswerMessageBox(*box, IDOK);
  if (c.kind == FolderKind::kFile)
    EXPECT_EQ(rig.base.ReadFile(L"transcode_video"), "a file where the folder would be");
  if (c.kind == FolderKind::kReadOnly) EXPECT_TRUE(rig.base.List(L"transcode_video").empty());
  EXPECT_TRUE(ProcessesOf(rig.Tool(L"ffmpeg64.exe").wstring()).empty());
  EXPECT_EQ(rig.Sources(), sources);
  rig.ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableTranscodeFolder,
    ::testing::Values(FolderCase{"AFile", FolderKind::kFile, ERROR_DIRECTORY},
                      FolderCase{"ALinkToItself", FolderKind::kLinkLoop, ERROR_CANT_RESOLVE_FILENAME},
                      FolderCase{"ReadOnly", FolderKind::kReadOnly, ERROR_ACCESS_DENIED}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A full disk ----------------------------------------------------------------

std::wstring EnvironmentValue(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
  return length && length < std::size(value) ? std::wstring(value, length) : std::wstring();
}

// The transcode folder lies on a small disk of the test's own. An encode
// that fills it fails for that reason, and its partial output goes; on a disk
// already full no encoder starts. (Before, these said "the encoder ended with
// exit code 1" and "no log was written".)
TEST(FullDisk, AnEncodeThatFillsTheDiskAndADiskAlreadyFullSaySo) {
  const std::wstring disk = EnvironmentValue(L"TAVI_SMALL_DISK");
  ASSERT_FALSE(disk.empty()) << "run it through CTest: tests/run_under_wine.sh gives it a small disk";
  const std::string linuxDisk(disk.begin(), disk.end());
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  ASSERT_TRUE(RunLinuxScript(rig.base, "ln -s '" + linuxDisk + "' '" + LinuxPath(rig.base / L"transcode_video") + "'"));
  // Room for far less than the encode of ten seconds at 720p writes.
  ASSERT_TRUE(RunLinuxScript(rig.base, "dd if=/dev/zero of='" + linuxDisk + "/filler' bs=64k 2>/dev/null; truncate -s -256K '" +
                                           linuxDisk + "/filler'"));
  rig.AddClip(L"clip_10s.mp4", L"a_long.mp4");
  ASSERT_NE(rig.Start(), nullptr);

  const std::wstring full = L"the disk is full";
  const auto ranFull = rig.RunBatch(120s);
  ASSERT_TRUE(ranFull.has_value());
  // Whether the encoder's report found room for its lines is the disk's to say.
  EXPECT_TRUE(std::regex_match(ranFull->text, std::wregex(RegexEscaped(FailureBox({{L"a_long.mp4", full}})) +
                                                          L"( \\(log: .*\\.log\\))?")))
      << AsciiOf(ranFull->text);
  AnswerMessageBox(*ranFull, IDOK);
  EXPECT_TRUE(rig.Outputs(L".*\\.mp4").empty()) << "the partial output is gone";

  ASSERT_TRUE(RunLinuxScript(rig.base, "dd if=/dev/zero of='" + linuxDisk + "/filler-2' bs=4k 2>/dev/null"));
  const auto alreadyFull = rig.RunBatch(120s);
  ASSERT_TRUE(alreadyFull.has_value());
  EXPECT_EQ(alreadyFull->text, FailureBox({{L"a_long.mp4", full}}));
  AnswerMessageBox(*alreadyFull, IDOK);
  EXPECT_TRUE(rig.Outputs(L".*\\.mp4").empty());
  rig.ExpectIdle();
  RunLinuxScript(rig.base, "rm -f '" + LinuxPath(rig.base / L"transcode_video") + "'");
}

// --- Output paths longer than the tools open ---------------------------------

// The paths are made through "\\?\": without it the system opens none longer
// than 259 characters.
fs::path LongForm(const fs::path& path) { return fs::path(L"\\\\?\\" + path.wstring()); }

// A name whose output would need a path of 260 characters or more fails
// with that length before anything opens it; one of 259 is transcoded and
// named as any other. (Before, a capture of 240 characters failed with "No
// such file or directory" and its log kept a temporary name, and at 225 the
// output silently kept its name without its uptime.)
TEST(LongNames, AnOutputPathLongerThanTheToolsOpenIsTheReasonAndOneThatFitsIsTranscoded) {
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  const std::size_t folder = (rig.base / L"transcode_video").wstring().size();
  // The longest path is the final name with room for six digits of uptime:
  // folder "\" stem stamp "_Uptime_999999sec.mp4".
  const auto longestPath = [&](std::size_t stem) { return folder + 1 + stem + kStamp.size() + 21; };
  const std::size_t fitting = 259 - longestPath(0);
  ASSERT_GT(fitting, 4u) << "the test's folder leaves no room for a name";
  const struct {
    std::wstring stem;
    std::size_t pathLength;  // 0: fits
  } cases[] = {
      {L"a" + std::wstring(fitting - 1, L'f'), 0},
      {L"b" + std::wstring(fitting, L'o'), 260},
      {L"c" + std::wstring(235, L'o'), longestPath(236)},
  };
  for (const auto& c : cases) {
    const fs::path target = rig.base / L"capture_video" / (c.stem + L".mp4");
    ASSERT_TRUE(CopyFileW((BinDir().parent_path() / L"fixtures" / L"clip_3s.mp4").c_str(), LongForm(target).c_str(), TRUE));
    ASSERT_TRUE(SetLocalWriteTime(LongForm(target).wstring(), 2023, 4, 7, 14, 5, 9));
  }
  ASSERT_NE(rig.Start(), nullptr);

  const auto box = rig.RunBatch(120s);
  ASSERT_TRUE(box.has_value());
  const auto reason = [](std::size_t length) {
    return L"the output's path would be " + std::to_wstring(length) + L" characters long; Windows tools open at most 259";
  };
  EXPECT_EQ(box->text, FailureBox({{cases[1].stem + L".mp4", reason(cases[1].pathLength)},
                                   {cases[2].stem + L".mp4", reason(cases[2].pathLength)}}));
  AnswerMessageBox(*box, IDOK);
  const std::wstring fits = cases[0].stem + kStamp;
  const std::vector<std::wstring> outputs = rig.Outputs(L".*\\.(mp4|log)");
  ASSERT_EQ(outputs.size(), 2u) << "the one that fits, with its log, and nothing else";
  EXPECT_EQ(outputs[0], fits + L".log");
  EXPECT_TRUE(std::regex_match(outputs[1], std::wregex(RegexEscaped(fits) + L"_Uptime_[0-9]+sec\\.mp4")));
  EXPECT_EQ(rig.Probe(rig.base / L"transcode_video" / outputs[1]).height, 720);
  EXPECT_TRUE(rig.Outputs(L"tavi-report-.*").empty());
  rig.ExpectIdle();
}

// --- The capture folder removed during a batch --------------------------------

// The folder goes while the first file is encoded (Linux removes it though
// the encoder holds that file open): that file is finished from what the
// encoder holds, and every later one is no longer in the capture folder.
// (Before, the next file failed with "its duration could not be read (the
// probe printed nothing)".)
TEST(CaptureFolderRemoved, EveryRemainingFileIsNoLongerInTheCaptureFolder) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_10s.mp4", L"a_first.mp4");
  rig.AddClip(L"clip_3s.mp4", L"b_second.mp4");
  rig.AddClip(L"clip_2s.avi", L"c_third.avi");
  ASSERT_NE(rig.Start(), nullptr);
  ASSERT_TRUE(rig.WaitForTranscodeButton(true));
  ASSERT_TRUE(PressAsync(rig.TranscodeButton()));
  ASSERT_TRUE(rig.WaitUntilEncoding(L"a_first"));
  ASSERT_TRUE(RunLinuxScript(rig.base, "rm -rf '" + LinuxPath(rig.base / L"capture_video") + "'"));
  ASSERT_FALSE(fs::exists(rig.base / L"capture_video"));

  const auto box = rig.program->WaitForMessageBox(300s);
  ASSERT_TRUE(box.has_value());
  const std::wstring gone = L"no longer in the capture folder";
  EXPECT_EQ(box->text, FailureBox({{L"b_second.mp4", gone}, {L"c_third.avi", gone}}));
  AnswerMessageBox(*box, IDOK);
  EXPECT_EQ(rig.Outputs(L"a_first" + kStamp + L"_Uptime_[0-9]+sec\\.mp4").size(), 1u);
  EXPECT_TRUE(rig.Outputs(L"[bc]_.*").empty()) << "nothing is written for the files that went";
  EXPECT_TRUE(IsWindowEnabled(FindControl(rig.window, L"START UnrealTSL")));
  EXPECT_TRUE(rig.WaitForTranscodeButton(false)) << "the next scan finds no capture";
}

// --- A capture named as a Windows device ---------------------------------------

// "nul.mp4" lists like any file, but its path opens the device: it fails with
// that reason, stays as it is, and the files around it are transcoded.
TEST(DeviceNamedCapture, FailsWithItsReasonAndTheBatchEndsAsUsual) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  rig.AddClip(L"clip_3s.mp4", L"a_first.mp4");
  const fs::path device = rig.base / L"capture_video" / L"nul.mp4";
  // Only this path reaches the file to remove it; the base folder's own
  // removal, by its plain path, would wait on the device for ever.
  struct RemovedByItsLongForm {
    fs::path path;
    ~RemovedByItsLongForm() { DeleteFileW(LongForm(path).c_str()); }
  } removed{device};
  ASSERT_TRUE(CopyFileW((BinDir().parent_path() / L"fixtures" / L"clip_3s.mp4").c_str(), LongForm(device).c_str(), TRUE));
  rig.AddClip(L"clip_3s.mp4", L"z_last.mp4");
  ASSERT_NE(rig.Start(), nullptr);

  const auto box = rig.RunBatch(120s);
  ASSERT_TRUE(box.has_value()) << "the batch did not end";
  EXPECT_EQ(box->text, FailureBox({{L"nul.mp4", L"Windows keeps its name for a device"}}));
  AnswerMessageBox(*box, IDOK);
  for (const wchar_t* stem : {L"a_first", L"z_last"})
    EXPECT_EQ(rig.Outputs(stem + kStamp + L"_Uptime_[0-9]+sec\\.mp4").size(), 1u);
  EXPECT_TRUE(rig.Outputs(L"nul.*").empty());
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  ASSERT_TRUE(GetFileAttributesExW(LongForm(device).c_str(), GetFileExInfoStandard, &attributes));
  EXPECT_EQ(attributes.nFileSizeLow, fs::file_size(BinDir().parent_path() / L"fixtures" / L"clip_3s.mp4"))
      << "the capture stays as it was";
  rig.ExpectIdle();
}

}  // namespace
}  // namespace tavi::test

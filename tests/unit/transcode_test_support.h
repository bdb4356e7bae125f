#pragma once
// Shared by the transcode tests: a system in memory that the batch runs
// against, a host whose choices tests set, and encoders that write what
// FFmpeg would, down to the parts of a long file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/app_error.h"
#include "tools/folder_layout.h"
#include "transcode/batch_runner.h"

namespace tavi::testing {

// A media file's bytes in these fakes: the spans of the source it holds, in
// seconds, "[0-60][60-120]". A joined file is its parts' bytes one after
// the other, so a part missing, repeated or out of place shows.
inline std::string MediaSpan(double from, double to) {
  return "[" + std::to_string(from) + "-" + std::to_string(to) + "]";
}

// How long a media file plays: the end of its spans when they run on from 0
// without a gap or an overlap; nothing for any other bytes.
inline std::optional<double> MediaSeconds(const std::string& bytes) {
  double end = 0;
  std::size_t at = 0;
  if (bytes.empty()) return std::nullopt;
  while (at < bytes.size()) {
    const std::size_t dash = bytes.find('-', at), close = bytes.find(']', at);
    if (bytes[at] != '[' || dash == std::string::npos || close == std::string::npos || close < dash)
      return std::nullopt;
    const double from = std::stod(bytes.substr(at + 1, dash - at - 1));
    const double to = std::stod(bytes.substr(dash + 1, close - dash - 1));
    if (std::abs(from - end) > 1e-6 || to <= from) return std::nullopt;
    end = to;
    at = close + 1;
  }
  return end;
}

const std::wstring kCapture = L"C:\\T\\capture_video";
const std::wstring kTranscode = L"C:\\T\\transcode_video";
const CalendarTime kWritten{2023, 4, 7, 14, 5, 9, 0};  // odd second: 08 in names
const std::wstring kBase = kTranscode + L"\\clip_07.04.2023_14-05-08";
const std::wstring kSource = kCapture + L"\\clip.mp4";
const std::wstring kEncoded = kBase + L".mp4";
const std::wstring kLog = kBase + L".log";

// Files in memory, a clock that moves only while the encoder runs, and an
// encoder whose work each test describes.
class FakeSystem : public TranscodePlatform {
 public:
  // What an encoder run does: it gets the output and report paths of its
  // command line and FFREPORT value, and returns its exit code.
  using Encoder = std::function<std::uint32_t(FakeSystem&, const std::wstring& output, const std::wstring& report)>;

  std::map<std::wstring, std::string> files;
  std::set<std::wstring> folders;
  std::string probePrints = "3.000000\r\n";
  std::map<std::wstring, std::string> probePrintsFor;  // by source path, else probePrints
  bool probeMissing = false;
  std::function<void(FakeSystem&)> whileProbing;  // what happens while a probe runs
  std::set<std::wstring> probeTimesOutFor;  // by source path
  std::wstring encoderStartError;           // the encoder cannot be started, for this reason
  Encoder encoder = [](FakeSystem& system, const std::wstring& output, const std::wstring& report) {
    system.files[output] = "video";
    system.files[report] = "ffmpeg started on 2023-04-07\n";
    return 0u;
  };
  long long encodeMilliseconds = 2500;
  std::vector<std::wstring> encoderCalls, ffreports, encoderFolders, probeCalls, madeFolders;
  // The progress channel the next encoder gets, and the pieces of report it
  // sends there; the report's start is written to its log first.
  std::optional<std::wstring> progressChannel = L"\\\\.\\pipe\\progress-1";
  std::string reportStart;
  std::vector<std::string> progressPieces;
  std::vector<bool> awake;  // each KeepSystemAwake call

  std::optional<CalendarTime> LastWriteLocalTime(const std::wstring& path) override {
    if (!files.count(path)) return std::nullopt;
    return writtenAt.count(path) ? writtenAt[path] : kWritten;
  }
  bool IsBeingWritten(const std::wstring& path) override { return beingWritten.count(path) > 0; }
  DurationProbeRun RunDurationProbe(const std::wstring& program, const std::wstring& arguments) override {
    if (probeMissing) throw AppError(L"Could not execute command line!");
    probeCalls.push_back(program + L" " + arguments);
    if (whileProbing) whileProbing(*this);
    for (const std::wstring& path : probeTimesOutFor)
      if (arguments.ends_with(L"\"" + path + L"\"")) return {"", true};
    for (const auto& [path, prints] : probePrintsFor)
      if (arguments.ends_with(L"\"" + path + L"\"")) return {prints};
    // A file of media spans reads as what it holds.
    const std::size_t open = arguments.rfind(L'"', arguments.size() - 2);
    const auto file = files.find(arguments.substr(open + 1, arguments.size() - open - 2));
    if (file != files.end() && file->second.starts_with('[')) {
      const std::optional<double> seconds = MediaSeconds(file->second);
      return {seconds ? std::to_string(*seconds) + "\r\n" : "N/A\r\n"};
    }
    return {probePrints};
  }
  std::optional<std::wstring> OpenProgressChannel() override { return progressChannel; }
  EncoderExit RunEncoder(const std::wstring& commandLine, const std::wstring& ffreport, const std::wstring& workingDir,
                         EncoderProgressSink& progress) override {
    encoderCalls.push_back(commandLine);
    ffreports.push_back(ffreport);
    encoderFolders.push_back(workingDir);
    if (!encoderStartError.empty()) return {static_cast<std::uint32_t>(-1), encoderStartError};
    const std::size_t open = commandLine.rfind(L'"', commandLine.size() - 2);
    const std::wstring output = commandLine.substr(open + 1, commandLine.size() - open - 2);
    // file='...', a name in the folder the encoder runs in
    std::wstring report = workingDir + L"\\" + ffreport.substr(6, ffreport.size() - 7);
    std::replace(report.begin(), report.end(), L'/', L'\\');
    files[report] = reportStart;
    if (progressChannel)
      for (const std::string& piece : progressPieces) progress.Received(piece);
    now += encodeMilliseconds;
    runningProgress = &progress;
    const std::uint32_t code = encoder(*this, output, report);
    runningProgress = nullptr;
    return {code, {}, std::exchange(abandonRunningEncoder, false)};
  }
  long long MillisecondsNow() override { return now; }
  std::optional<std::uint64_t> FileSize(const std::wstring& path) override {
    const auto file = files.find(path);
    if (file == files.end()) return std::nullopt;
    return file->second.size();
  }
  std::optional<FileStamp> StampOf(const std::wstring& path) override {
    const auto file = files.find(path);
    if (file == files.end()) return std::nullopt;
    return FileStamp{file->second.size(), lastWrite.count(path) ? lastWrite[path] : kLastWriteTicks};
  }
  bool PathExists(const std::wstring& path) override { return files.count(path) || folders.count(path); }
  bool CreateNewFile(const std::wstring& path) override {
    return !folders.count(path) && files.emplace(path, "").second;
  }
  bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) override {
    if (!files.count(from) || PathExists(to)) return false;
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  void RemoveFile(const std::wstring& path) override { files.erase(path); }
  std::string ReadFileTail(const std::wstring& path, std::size_t maxBytes) override {
    const auto file = files.find(path);
    if (file == files.end()) return {};
    const std::string& bytes = file->second;
    return bytes.size() <= maxBytes ? bytes : bytes.substr(bytes.size() - maxBytes);
  }
  std::string ReadFileHead(const std::wstring& path, std::size_t maxBytes) override {
    const auto file = files.find(path);
    return file == files.end() ? std::string() : file->second.substr(0, maxBytes);
  }
  void MakeFolder(const std::wstring& path) override { madeFolders.push_back(path); }
  std::optional<FolderWriteFailure> WriteFailureIn(const std::wstring& folder) override {
    writeChecks.push_back(folder);
    return folderFailure;
  }
  std::optional<std::uint64_t> FreeBytes(const std::wstring&) override { return freeBytes; }
  void KeepSystemAwake(bool on) override { awake.push_back(on); }
  bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) override {
    if (readOnlyJournal) return false;
    files[path] = bytes;
    return true;
  }
  void MakeHiddenFolder(const std::wstring& path) override { folders.insert(path); }
  void RemoveFolder(const std::wstring& path) override {
    std::erase_if(files, [&](const auto& file) { return file.first.rfind(path + L"\\", 0) == 0; });
    folders.erase(path);
  }
  bool AppendFiles(const std::vector<std::wstring>& from, const std::wstring& to) override {
    if (unwritable.count(to)) return false;
    std::string& target = files[to];
    for (const std::wstring& path : from)
      if (files.count(path)) target += files[path];
    return true;
  }
  ToolRun RunTool(const std::wstring& commandLine, const std::wstring& workingDir) override {
    toolCalls.push_back(commandLine);
    return join(*this, commandLine, workingDir);
  }

  bool readOnlyJournal = false;
  // What the transcode folder says when a file is to be written there, and
  // the room left on its disk (an encoder may use it up).
  std::optional<FolderWriteFailure> folderFailure;
  std::optional<std::uint64_t> freeBytes = 50'000'000'000;
  std::vector<std::wstring> writeChecks;
  std::set<std::wstring> unwritable;  // files AppendFiles cannot write
  // The running encoder's progress sink, for encoders that pause.
  EncoderProgressSink* runningProgress = nullptr;
  // Set by an encoder to end as abandoned.
  bool abandonRunningEncoder = false;
  // A moment inside the encoder's or a tool's work where a crash may fall.
  virtual void Effect() {}
  std::vector<std::wstring> toolCalls;
  // The join of an encode in parts: by default, the parts' bytes into the output.
  std::function<ToolRun(FakeSystem&, const std::wstring&, const std::wstring&)> join =
      [](FakeSystem& system, const std::wstring& commandLine, const std::wstring&) {
        const std::size_t open = commandLine.rfind(L'"', commandLine.size() - 2);
        system.files[commandLine.substr(open + 1, commandLine.size() - open - 2)] = "joined";
        return ToolRun{};
      };

  std::map<std::wstring, CalendarTime> writtenAt;
  std::set<std::wstring> beingWritten;  // held open for writing by another program
  // Last writes in the system's 100 ns steps, by path, else kLastWriteTicks.
  static constexpr std::uint64_t kLastWriteTicks = 133254051090000000;
  std::map<std::wstring, std::uint64_t> lastWrite;
  long long now = 1'000'000;

  // The files of the transcode folder, but for the record of what was
  // transcoded, a hidden file of the program's own.
  std::map<std::wstring, std::string> Outputs() const {
    std::map<std::wstring, std::string> outputs;
    for (const auto& [path, bytes] : files)
      if (path.rfind(kTranscode + L"\\", 0) == 0 && path != kTranscode + L"\\.tavimorunder-transcoded")
        outputs[path.substr(kTranscode.size() + 1)] = bytes;
    return outputs;
  }
};

// Choices that tests can change between jobs.
class Host : public TranscodeBatchHost {
 public:
  std::vector<TranscodeChoices> choices{{0, 0, false, false}};
  std::size_t stopBefore = SIZE_MAX;  // the job index before which a stop is asked for
  std::vector<std::wstring> events;

  TranscodeChoices CurrentChoices() override {
    const TranscodeChoices current = choices[std::min(asked, choices.size() - 1)];
    ++asked;
    return current;
  }
  bool StopRequested() override { return started == stopBefore; }
  void JobStarting(std::size_t index, std::size_t count, const std::wstring& entry) override {
    started = index + 1;
    events.push_back(L"start " + std::to_wstring(index) + L"/" + std::to_wstring(count) + L" " + entry);
  }
  void JobEnded(std::size_t index, std::size_t, const TranscodeJobOutcome& outcome) override {
    events.push_back(L"end " + std::to_wstring(index) + L" " + (outcome.failed() ? L"failed" : L"done"));
  }
  void JobProgress(std::size_t index, std::size_t count, double share) override {
    progress.push_back({index, count, share});
  }
  struct Progress {
    std::size_t index, count;
    double share;
    bool operator==(const Progress&) const = default;
  };
  std::vector<Progress> progress;

 private:
  std::size_t asked = 0;
  std::size_t started = 0;
};

inline TranscodeBatchSettings TestSettings() {
  TranscodeBatchSettings settings;
  settings.Paths = FolderLayoutFor(L"C:\\T");
  settings.Presets = {L"-c:v libx264", L"<x265>", L"<h264>", L"<h265>", L"<fade>", L"<nofade>"};
  settings.FfmpegName = L"ffmpeg64";
  settings.ExecutableFolder = L"C:\\Program Files\\Tavi\\";
  settings.Report = true;
  return settings;
}

// The value after ` option ` on a command line: a quoted path or one word.
inline std::optional<std::wstring> OptionValue(const std::wstring& line, const std::wstring& option) {
  const std::size_t at = line.find(L" " + option + L" ");
  if (at == std::wstring::npos) return std::nullopt;
  const std::size_t begin = at + option.size() + 2;
  if (line[begin] == L'"') return line.substr(begin + 1, line.find(L'"', begin + 1) - begin - 1);
  const std::size_t end = line.find(L' ', begin);
  return line.substr(begin, end == std::wstring::npos ? end : end - begin);
}

// The files anywhere under `folder`, by full path.
inline std::map<std::wstring, std::string> FilesUnder(const FakeSystem& system, const std::wstring& folder) {
  std::map<std::wstring, std::string> under;
  for (const auto& [path, bytes] : system.files)
    if (path.starts_with(folder + L"\\")) under[path] = bytes;
  return under;
}

inline std::string Narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

// How FFmpeg encodes as the job asks: into one output, or, with the segment
// muxer, into minute parts from part `-segment_start_number` on, each listed
// once whole; `-ss` starts that far into the source, and the list's times and
// the progress report's count from there, as FFmpeg's do. Its report says
// where the run started. Each step of its work is an Effect(). With
// `partsBeforeKill` set, it is abandoned before writing more parts than that.
struct FfmpegLike {
  std::optional<int> partsBeforeKill;
  std::vector<std::wstring>* partsWritten = nullptr;  // the part files it wrote, in order

  std::uint32_t operator()(FakeSystem& s, const std::wstring& output, const std::wstring& report) const {
    const std::wstring line = s.encoderCalls.back(), dir = s.encoderFolders.back();
    const auto source = s.files.find(*OptionValue(line, L"-i"));
    const double length = source == s.files.end() ? 0 : MediaSeconds(source->second).value_or(0);
    const double from = std::stod(OptionValue(line, L"-ss").value_or(L"0"));
    auto progressAt = [&](double second) {
      if (s.runningProgress)
        s.runningProgress->Received("out_time_us=" + std::to_string(static_cast<long long>((second - from) * 1e6)) +
                                    "\nprogress=continue\n");
    };
    s.Effect();
    s.files[report] += "run from " + std::to_string(static_cast<long long>(from)) + " s\n";
    const std::optional<std::wstring> list = OptionValue(line, L"-segment_list");
    if (!list) {
      progressAt(from);
      s.Effect();
      s.files[output] = "";
      s.Effect();
      s.files[output] = MediaSpan(from, length);
      if (s.runningProgress) s.runningProgress->Received("progress=end\n");
      return 0;
    }
    std::size_t part = std::stoul(*OptionValue(line, L"-segment_start_number"));
    const std::wstring listPath = dir + L"\\" + *list;
    s.Effect();
    s.files[listPath] = "";  // FFmpeg starts the list afresh
    int written = 0;
    for (double start = from; start < length; start += 60, ++part, ++written) {
      if (partsBeforeKill && written == *partsBeforeKill) {
        s.abandonRunningEncoder = true;
        return 1;
      }
      const double end = std::min(start + 60, length);
      wchar_t name[32];
      std::swprintf(name, 32, output.substr(output.rfind(L'\\') + 1).c_str(), part);
      const std::wstring partPath = dir + L"\\" + output.substr(0, output.rfind(L'\\') + 1) + name;
      progressAt(start);
      s.Effect();
      s.files[partPath] = "";
      s.Effect();
      s.files[partPath] = MediaSpan(start, end);
      if (partsWritten) partsWritten->push_back(name);
      s.now += static_cast<long long>((end - start) * 1000 / 3);
      // Listed once whole, in a write that a crash may cut in two.
      const std::string entry = Narrow(name) + "," + std::to_string(start - from) + "," + std::to_string(end - from) + "\n";
      s.Effect();
      s.files[listPath] += entry.substr(0, entry.size() / 2);
      s.Effect();
      s.files[listPath] += entry.substr(entry.size() / 2);
      progressAt(end);
    }
    if (s.runningProgress) s.runningProgress->Received("progress=end\n");
    return 0;
  }
};

// How FFmpeg joins the parts of a concat list (relative to its own folder)
// into the output by copying them; it fails on a part that is not there.
// Each list it reads is kept in `lists`.
struct ConcatLike {
  std::vector<std::string>* lists = nullptr;

  ToolRun operator()(FakeSystem& s, const std::wstring& line, const std::wstring& dir) const {
    // As FFmpeg does: the parts lie beside the list, whose folder ends at
    // the last forward slash of its name (a backslash does not count).
    const std::wstring listName = *OptionValue(line, L"-i");
    const std::size_t slash = listName.rfind(L'/');
    std::wstring listPath = dir + L"\\" + listName;
    std::replace(listPath.begin(), listPath.end(), L'/', L'\\');
    const std::wstring listDir = slash == std::wstring::npos ? dir : dir + L"\\" + listName.substr(0, slash);
    const std::size_t open = line.rfind(L'"', line.size() - 2);
    const std::wstring output = line.substr(open + 1, line.size() - open - 2);
    const std::string list = s.ReadFileHead(listPath, 1 << 20);
    if (lists) lists->push_back(list);
    std::string joined;
    for (std::size_t at = list.find("file '"); at != std::string::npos; at = list.find("file '", at + 1)) {
      const std::size_t end = list.find('\'', at + 6);
      const std::string name = list.substr(at + 6, end - at - 6);
      const auto part = s.files.find(listDir + L"\\" + std::wstring(name.begin(), name.end()));
      if (part == s.files.end()) return {1, {}, name + ": No such file or directory"};
      joined += part->second;
    }
    s.Effect();
    s.files[output] = "";
    s.Effect();
    s.files[output] = joined;
    return {};
  }
};

}  // namespace tavi::testing

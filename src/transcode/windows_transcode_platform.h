#pragma once
// The transcode batch's view of the system, on Windows: the real files, the
// duration probe through RunCollectingOutput, the encoder through RunAndWait
// with its progress report on a private pipe. The encoder, and the join of an
// encode's parts, run at the priority the batch was given; the encoder's
// console opens minimised and leaves the focus where it is.
#include <memory>

#include "settings/encoder_priority.h"
#include "tools/child_control.h"
#include "tools/progress_pipe.h"
#include "transcode/batch_runner.h"

namespace tavi {

class WindowsTranscodePlatform : public TranscodePlatform {
 public:
  explicit WindowsTranscodePlatform(EncoderPriority priority = EncoderPriority::kBelowNormal);

  std::optional<CalendarTime> LastWriteLocalTime(const std::wstring& path) override;
  bool IsBeingWritten(const std::wstring& path) override;
  DurationProbeRun RunDurationProbe(const std::wstring& program, const std::wstring& arguments) override;
  std::optional<std::wstring> OpenProgressChannel() override;
  EncoderExit RunEncoder(const std::wstring& commandLine, const std::wstring& ffreport, const std::wstring& workingDir,
                         EncoderProgressSink& progress) override;
  long long MillisecondsNow() override;
  std::optional<std::uint64_t> FileSize(const std::wstring& path) override;
  std::optional<FileStamp> StampOf(const std::wstring& path) override;
  bool PathExists(const std::wstring& path) override;
  bool CreateNewFile(const std::wstring& path) override;
  bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) override;
  void RemoveFile(const std::wstring& path) override;
  std::string ReadFileTail(const std::wstring& path, std::size_t maxBytes) override;
  std::string ReadFileHead(const std::wstring& path, std::size_t maxBytes) override;
  void MakeFolder(const std::wstring& path) override;
  std::optional<FolderWriteFailure> WriteFailureIn(const std::wstring& folder) override;
  std::optional<std::uint64_t> FreeBytes(const std::wstring& folder) override;
  void KeepSystemAwake(bool on) override;
  bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) override;
  void MakeHiddenFolder(const std::wstring& path) override;
  void RemoveFolder(const std::wstring& path) override;
  bool AppendFiles(const std::vector<std::wstring>& from, const std::wstring& to) override;
  ToolRun RunTool(const std::wstring& commandLine, const std::wstring& workingDir) override;
  void SetEncoderPaused(bool paused) override;
  void AbandonEncoder() override;

 private:
  DWORD encoderPriorityClass_;  // for the encoder and the join of its parts
  std::unique_ptr<ProgressPipe> progressPipe_;  // for the next encoder
  ChildControl encoderControl_;  // steered from the window's thread
};

}  // namespace tavi

// "Open folder" in the closing box, on the window with the real FFmpeg: the
// file manager is asked for the transcode folder with the batch's last
// output selected, and the box stays until OK.
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "message_box.h"
#include "uia.h"
#include "ui/file_manager.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

using ShownFolder = std::pair<std::wstring, std::wstring>;  // the folder, the file selected

// Stands in for the shell: keeps what it was asked to show. It is called on
// the window's thread, which is the test's; the count tells another thread.
class StandInFileManager : public ui::FileManager {
 public:
  StandInFileManager(std::vector<ShownFolder>& shown, std::atomic<int>& count) : shown_(shown), count_(count) {}
  void ShowFolder(const std::wstring& folder, const std::wstring& selected) override {
    shown_.emplace_back(folder, selected);
    ++count_;
  }

 private:
  std::vector<ShownFolder>& shown_;
  std::atomic<int>& count_;
};

// The window runs the encoder from the program's own folder, here the test
// program's: the real one is put there once, by whichever test comes first.
bool PlaceEncoderBesideTestProgram(const fs::path& encoder) {
  const fs::path target = BinDir() / L"ffmpeg" / L"ffmpeg64.exe";
  std::error_code error;
  if (fs::exists(target, error)) return true;
  fs::create_directories(target.parent_path(), error);
  const fs::path copy = target.parent_path() / (L"ffmpeg64." + std::to_wstring(GetCurrentProcessId()) + L".tmp");
  if (!fs::copy_file(encoder, copy, fs::copy_options::overwrite_existing, error)) return false;
  // One step, never over a copy that another test placed meanwhile.
  if (!MoveFileExW(copy.c_str(), target.c_str(), 0)) fs::remove(copy, error);
  return fs::exists(target, error);
}

class OpenFolder : public WindowFixture {
 protected:
  void SetUp() override {}

  // The window with the real FFmpeg and quick encoder arguments, the
  // stand-in as its file manager.
  bool StartWithTools() {
    if (!base_.InstallRealFfmpeg() || !PlaceEncoderBesideTestProgram(base_ / L"ffmpeg" / L"ffmpeg64.exe"))
      return false;
    base_.MakeDirs(L"capture_video");
    base_.WriteFile(L"tavimorunder.ini",
                    "[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n[CODECS_TRANSCODE]\r\n"
                    "x264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n[TRANSCODE]\r\nfade=0\r\n");
    window_ = std::make_unique<ui::MainWindow>(L"Tavitest", power_,
                                               std::make_unique<StandInFileManager>(shown_, shownCount_));
    window_->Create();
    ShowWindowAndRunShow();
    return true;
  }

  void AddClip(const std::wstring& name) const {
    fs::copy_file(BinDir().parent_path() / L"fixtures" / L"clip_3s.mp4", base_ / L"capture_video" / name);
  }

  struct ClosingBoxSeen {
    MessageBoxInfo box;
    bool stayedOpen = false;  // after "Open folder", until OK
  };

  // Runs a batch of the capture folder; meanwhile another thread, as the
  // user, reads the closing box, presses "Open folder" and then OK.
  ClosingBoxSeen RunBatchAndOpenFolder() {
    w().ScanCaptureFolder();
    ClosingBoxSeen seen;
    std::atomic<bool> answered{false};
    std::thread user([&] {
      if (const auto box = WaitForMessageBox(GetCurrentProcessId(), 300s)) {
        seen.box = *box;
        if (Click(FindControl(box->hwnd, L"Open folder", L"Button")) &&
            WaitUntil([&] { return shownCount_ > 0; }, 10s)) {
          PumpMessagesFor(200ms);
          seen.stayedOpen = IsWindow(box->hwnd) && IsWindowVisible(box->hwnd);
        }
        AnswerMessageBox(*box, IDOK);
      }
      answered = true;
    });
    EXPECT_TRUE(Click(transcode().button().hwnd()));
    EXPECT_TRUE(WaitUntil([&] { return answered.load() && !w().long_job_running(); }, 320s));
    user.join();
    return seen;
  }

  std::vector<ShownFolder> shown_;
  std::atomic<int> shownCount_{0};
};

bool SamePath(const std::wstring& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

TEST_F(OpenFolder, OpensTheTranscodeFolderWithTheBatchsLastOutputSelected) {
  ASSERT_TRUE(StartWithTools()) << "the test run must give TAVI_FFMPEG_DIR";
  AddClip(L"a first.mp4");
  AddClip(L"b last.mp4");
  const ClosingBoxSeen seen = RunBatchAndOpenFolder();
  EXPECT_EQ(seen.box.text, L"Render is FINISHED!!!");
  EXPECT_EQ(seen.box.caption, L"Tavitest");
  EXPECT_TRUE(seen.box.hasIcon);
  EXPECT_EQ(seen.box.buttons, (std::vector<std::wstring>{L"OK", L"Open folder"}));
  EXPECT_TRUE(seen.stayedOpen);

  const std::vector<ShownFolder>& calls = shown_;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(SamePath(calls[0].first, base_ / L"transcode_video"));
  const fs::path selected = calls[0].second;
  EXPECT_TRUE(SamePath(selected.parent_path(), base_ / L"transcode_video")) << selected.string();
  EXPECT_TRUE(fs::is_regular_file(selected));
  EXPECT_EQ(selected.filename().wstring().rfind(L"b last_", 0), 0u) << "the last file of the batch";
  EXPECT_EQ(selected.extension(), L".mp4");
}

TEST_F(OpenFolder, OpensTheFolderItselfWhenTheBatchMadeNoOutput) {
  ASSERT_TRUE(StartWithTools()) << "the test run must give TAVI_FFMPEG_DIR";
  base_.WriteFile(L"capture_video\\broken.mp4", std::string(4096, 'x'));
  const ClosingBoxSeen seen = RunBatchAndOpenFolder();
  EXPECT_EQ(seen.box.text.rfind(L"Render is FINISHED!!!\n\nThese files were not transcoded:\nbroken.mp4: ", 0), 0u);
  EXPECT_EQ(seen.box.buttons, (std::vector<std::wstring>{L"OK", L"Open folder"}));
  EXPECT_TRUE(seen.stayedOpen);

  const std::vector<ShownFolder>& calls = shown_;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(SamePath(calls[0].first, base_ / L"transcode_video"));
  EXPECT_EQ(calls[0].second, L"") << "nothing to select";
}

}  // namespace
}  // namespace tavi::test

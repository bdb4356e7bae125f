#pragma once
// The main window created in the test process, in a base folder of its own
// that is the current directory while the test runs. Header only: it needs
// the window's own library (tavi_win), which only the window tests link.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "base_folder.h"
#include "recording_power_control.h"
#include "wait.h"
#include "ui/main_window.h"

namespace tavi::test {

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    GetCurrentDirectoryW(MAX_PATH, previousDirectory_);
    base_.MakeDirs(L"UNREAL");
    SetCurrentDirectoryW(base_.path().c_str());
  }
  ~WindowFixture() override {
    window_.reset();
    SetCurrentDirectoryW(previousDirectory_);
  }

  // Most tests start from the created window, not yet shown. A test that lays
  // out its files first overrides this with nothing and calls Create or Start.
  void SetUp() override { Create(); }
  void TearDown() override { window_.reset(); }

  // Creates the window, in place of any earlier one; a non-empty `settings`
  // is written as the settings file first.
  ui::MainWindow& Create(const std::string& settings = "") {
    window_.reset();
    if (!settings.empty()) base_.WriteFile(L"tavimorunder.ini", settings);
    window_ = std::make_unique<ui::MainWindow>(L"Tavitest", power_);
    window_->Create();
    return *window_;
  }
  // Creation and the first showing, as start-up does them.
  ui::MainWindow& Start(const std::string& settings = "", bool waitForNvencTests = true) {
    Create(settings);
    ShowWindowAndRunShow(waitForNvencTests);
    return *window_;
  }

  // The window and its panels, through their public faces.
  ui::MainWindow& w() const { return *window_; }
  ui::CapturePanel& capture() const { return window_->capture_panel(); }
  ui::TranscodePanel& transcode() const { return window_->transcode_panel(); }
  ui::PresentationPanel& presentation() const { return window_->presentation_panel(); }
  ui::StatusPanel& status() const { return window_->status_panel(); }
  // Most tests work on the window as the user sees it; showing runs the show
  // handler. The first showing begins the NVENC test encodes, and most tests
  // start once they have ended.
  void ShowWindowAndRunShow(bool waitForNvencTests = true) {
    window_->MakeVisible();
    if (waitForNvencTests) {
      EXPECT_TRUE(WaitUntil([&] { return !window_->nvenc_testing(); }, 30s)) << "the NVENC test encodes did not end";
    }
  }

  BaseFolder base_;
  // Before the window, which asks it for sleep or a shutdown.
  RecordingPowerControl power_;
  std::unique_ptr<ui::MainWindow> window_;

 private:
  wchar_t previousDirectory_[MAX_PATH] = {};
};

}  // namespace tavi::test

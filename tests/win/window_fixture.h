#pragma once
// The main window created in the test process, in a base folder of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "base_folder.h"
#include "ui/main_window.h"

namespace tavi::test {

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryW(MAX_PATH, previousDirectory_);
    base_.MakeDirs(L"UNREAL");
    SetCurrentDirectoryW(base_.path().c_str());
    window_ = std::make_unique<ui::MainWindow>(L"Tavitest");
    window_->Create();
  }
  void TearDown() override {
    window_.reset();
    SetCurrentDirectoryW(previousDirectory_);
  }
  ui::MainWindow& w() { return *window_; }
  // Most tests work on the window as the user sees it; showing runs the show handler.
  void ShowWindowAndRunShow() { window_->MakeVisible(); }

  BaseFolder base_;
  std::unique_ptr<ui::MainWindow> window_;

 private:
  wchar_t previousDirectory_[MAX_PATH] = {};
};

}  // namespace tavi::test

// The capture folder scan on a real folder: which entries it lists, in
// which order the two name patterns come, and when the folder is worth
// listing again.
#include "transcode/capture_folder_scan.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base_folder.h"
#include "transcode/capture_folder_watch.h"
#include "wait.h"

namespace tavi::test {
namespace {

enum class Listed { kNo, kMp4, kAvi };

struct Entry {
  const wchar_t* name;
  bool folder = false;
  DWORD attributes = 0;  // set after creation when not 0
  Listed listed = Listed::kNo;
};

std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CaptureFolderScan, ListsMp4NamesThenAviNamesAndNothingElse) {
  // The ".avi" files are made first, so a scan that returned entries in
  // creation order with one pattern would put them in front.
  // Only names whose generated short name cannot end in ".MP4" or ".AVI" stand
  // for "other extensions": Windows matches "*.mp4" against short names too,
  // so "a.mp4x" (short name "A~1.MP4") would be listed there.
  const Entry entries[] = {
      {L"a.avi", false, 0, Listed::kAvi},
      {L"x.avi", false, FILE_ATTRIBUTE_HIDDEN, Listed::kAvi},
      {L"Y.AVI", false, 0, Listed::kAvi},
      {L"b.mp4", false, 0, Listed::kMp4},
      {L"a.mp4", false, 0, Listed::kMp4},
      {L"X.MP4", false, 0, Listed::kMp4},
      {L"s.mp4", false, FILE_ATTRIBUTE_SYSTEM, Listed::kMp4},
      {L"take two.mp4", false, 0, Listed::kMp4},
      {L"old.mp4", true},
      {L"old.avi", true},
      {L"clip.mp4.part"},
      {L"clip.avi.txt"},
      {L"clip.mpg"},
      {L"clip_mp4"},
      {L"notes.txt"},
  };
  BaseFolder base;
  base.MakeDirs(L"capture_video");
  std::vector<std::wstring> mp4, avi;
  for (const Entry& e : entries) {
    const fs::path path = base / L"capture_video" / e.name;
    if (e.folder) {
      fs::create_directory(path);
    } else {
      base.WriteFile(fs::path(L"capture_video") / e.name, "x");
    }
    if (e.attributes) {
      // Checked back: a file system that drops the attribute would make the case prove nothing.
      ASSERT_TRUE(SetFileAttributesW(path.c_str(), e.attributes));
      ASSERT_TRUE(GetFileAttributesW(path.c_str()) & e.attributes) << path.string();
    }
    if (e.listed == Listed::kMp4) mp4.push_back(e.name);
    if (e.listed == Listed::kAvi) avi.push_back(e.name);
  }

  const std::vector<std::wstring> names = ListCapturedVideos((base / L"capture_video").wstring());

  // Within one pattern the order is the directory's; across them ".mp4" leads.
  ASSERT_EQ(names.size(), mp4.size() + avi.size());
  EXPECT_EQ(Sorted({names.begin(), names.begin() + static_cast<std::ptrdiff_t>(mp4.size())}), Sorted(mp4));
  EXPECT_EQ(Sorted({names.begin() + static_cast<std::ptrdiff_t>(mp4.size()), names.end()}), Sorted(avi));
}

TEST(CaptureFolderScan, EmptyOrMissingFolderGivesEmptyList) {
  BaseFolder base;
  base.MakeDirs(L"capture_video");
  EXPECT_TRUE(ListCapturedVideos((base / L"capture_video").wstring()).empty());
  EXPECT_TRUE(ListCapturedVideos((base / L"no such folder").wstring()).empty());
  EXPECT_TRUE(ListCapturedVideos((base / L"no such folder" / L"deeper").wstring()).empty());
}

// Each change is made between two looks, as the window's timer makes them.
// After a look that said so, the looks go on until one finds nothing (a
// change can reach the watch as more than one notice).
TEST(CaptureFolderWatch, SaysSoWhenTheFolderMayListOtherwiseAndNotWhileACaptureGrows) {
  BaseFolder base;
  base.MakeDirs(L"capture_video");
  base.WriteFile(L"capture_video\\a.mp4", "x");
  base.WriteFile(L"capture_video\\b.mp4", "x");
  const fs::path folder = base / L"capture_video";
  CaptureFolderWatch watch(folder.wstring());
  const auto lookedAgainUntilQuiet = [&] {
    for (int look = 0; look < 10; ++look) {
      Sleep(200);
      if (!watch.ListAgain()) return true;
    }
    return false;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool listAgain;
  };
  const Step steps[] = {
      {"nothing changed", [] {}, false},
      {"a capture grows", [&] { std::ofstream(folder / L"a.mp4", std::ios::app) << "more"; }, false},
      {"a capture came", [&] { base.WriteFile(L"capture_video\\c.mp4", ""); }, true},
      {"a capture was renamed", [&] { fs::rename(folder / L"b.mp4", folder / L"d.avi"); }, true},
      {"a capture went", [&] { fs::remove(folder / L"c.mp4"); }, true},
      {"the folder went", [&] { fs::remove_all(folder); }, true},
      {"the folder is still missing", [] {}, false},
      {"the folder was made anew", [&] { fs::create_directory(folder); }, true},
      {"a capture came to the new folder", [&] { base.WriteFile(L"capture_video\\e.mp4", ""); }, true},
  };
  for (const Step& step : steps) {
    step.change();
    if (step.listAgain) {
      EXPECT_TRUE(WaitUntil([&] { return watch.ListAgain(); }, 5s)) << step.what;
      EXPECT_TRUE(lookedAgainUntilQuiet()) << step.what;
    } else {
      Sleep(500);  // room for a notice that should not come
      EXPECT_FALSE(watch.ListAgain()) << step.what;
    }
  }
}

}  // namespace
}  // namespace tavi::test

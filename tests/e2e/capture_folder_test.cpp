// A capture folder of thousands of files with the real program: the hidden
// list follows the folder row by row instead of being filled anew, so rows
// that stay keep what the list box holds for them.
#include <algorithm>

#include "transcode_rig.h"

namespace tavi::test {
namespace {

constexpr UINT kAnswerMs = 10000;

// A message to the program's list box that must be answered in time.
LRESULT Ask(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutW(list, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &result), 0)
      << "message " << message;
  return static_cast<LRESULT>(result);
}

LRESULT RowOf(HWND list, const std::wstring& name) {
  return Ask(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
}

std::wstring TextOfRow(HWND list, int row) {
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(Ask(list, LB_GETTEXTLEN, row, 0), 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      std::max<LRESULT>(Ask(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data())), 0)));
  return text;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

bool EndsWith(const std::wstring& name, const std::wstring& tail) {
  return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Every row is marked through the list box's own row data, and one is
// selected; then a capture is added, one removed and one renamed. A list
// filled anew would lose every mark and the selection.
TEST(CaptureFolderScan, ThousandsOfCapturesFollowTheFolderRowByRow) {
  constexpr int kCaptures = 4000;
  constexpr LPARAM kMark = 7;
  TranscodeRig rig(QuickSettings(/*fade=*/false, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  // Every tenth an ".avi", which the list shows after the ".mp4" names.
  const auto nameOf = [](int i) { return L"capture_" + std::to_wstring(100000 + i) + (i % 10 ? L".mp4" : L".avi"); };
  for (int i = 0; i < kCaptures; ++i) rig.base.WriteFile(fs::path(L"capture_video") / nameOf(i), "");
  ASSERT_NE(rig.Start(), nullptr);
  const HWND list = FindControl(rig.window, L"", L"ListBox");
  ASSERT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT, 0, 0) == kCaptures; }, 60s));
  for (int row = 0; row < kCaptures; ++row) ASSERT_NE(Ask(list, LB_SETITEMDATA, row, kMark), LB_ERR);
  const std::wstring selected = nameOf(2501);
  ASSERT_NE(Ask(list, LB_SETCURSEL, RowOf(list, selected), 0), LB_ERR);

  const fs::path folder = rig.base / L"capture_video";
  rig.base.WriteFile(fs::path(L"capture_video") / L"added.mp4", "");
  fs::remove(folder / nameOf(501));
  fs::rename(folder / nameOf(702), folder / L"renamed.avi");
  EXPECT_TRUE(WaitUntil(
      [&] {
        return RowOf(list, L"added.mp4") != LB_ERR && RowOf(list, L"renamed.avi") != LB_ERR &&
               RowOf(list, nameOf(501)) == LB_ERR && RowOf(list, nameOf(702)) == LB_ERR;
      },
      10s))
      << "the next looks at the folder show all three changes";

  // The list as the folder is now: the ".mp4" names, then the ".avi" names.
  const int rows = static_cast<int>(Ask(list, LB_GETCOUNT, 0, 0));
  ASSERT_EQ(rows, kCaptures);
  std::vector<std::wstring> shown, unmarked, inFolder = rig.base.List(L"capture_video");
  for (int row = 0; row < rows; ++row) {
    shown.push_back(TextOfRow(list, row));
    if (Ask(list, LB_GETITEMDATA, row, 0) != kMark) unmarked.push_back(shown.back());
  }
  EXPECT_EQ(Sorted(unmarked), (std::vector<std::wstring>{L"added.mp4", L"renamed.avi"}))
      << "only the new rows were put in; every other row kept its mark";
  const auto firstAvi = std::find_if(shown.begin(), shown.end(), [](const auto& n) { return EndsWith(n, L".avi"); });
  EXPECT_TRUE(std::all_of(firstAvi, shown.end(), [](const auto& n) { return EndsWith(n, L".avi"); }));
  EXPECT_EQ(Sorted(shown), Sorted(inFolder));
  EXPECT_EQ(TextOfRow(list, static_cast<int>(Ask(list, LB_GETCURSEL, 0, 0))), selected) << "the selection stays";
}

}  // namespace
}  // namespace tavi::test

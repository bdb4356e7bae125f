// A batch with more failed files than the closing box names, with the real
// FFmpeg: the box names twenty with their reasons, counts the rest, gives the
// path of a text file in the transcode folder that lists every failed file
// with its reason and log, and lies wholly in the screen's work area.
//
// Files that are not videos fail at the duration probe (fade-out on), before
// any encoder runs; two captures cut behind their index keep their duration
// and fail in the encode, leaving a log. Wine lists a folder in name order,
// so those two come last, beyond the box's twenty.
#include "transcode_rig.h"

namespace tavi::test {
namespace {

constexpr int kNotVideos = 22;
const std::wstring kNoDuration = L"its duration could not be read (the probe printed nothing)";
const std::wstring kInvalid = L"Invalid data found when processing input";

std::wstring NotVideo(int number) { return L"a" + std::wstring(number < 10 ? L"0" : L"") + std::to_wstring(number) + L".mp4"; }

// The bytes of a text of ASCII letters as the program writes its text files:
// UTF-8 with a byte order mark, lines ending in CR LF.
std::string TextFileBytes(const std::wstring& text) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const wchar_t c : text) {
    if (c == L'\n') bytes += '\r';
    bytes += static_cast<char>(c);
  }
  return bytes + "\r\n";
}

TEST(ManyFailures, TheBoxNamesTwentyAndGivesTheTextFileThatListsEveryOne) {
  TranscodeRig rig(QuickSettings(/*fade=*/true, /*pad=*/false));
  ASSERT_TRUE(rig.ready);
  for (int number = 1; number <= kNotVideos; ++number) rig.AddFile(NotVideo(number), "Not a video, only words.\r\n");
  rig.AddClip(L"cut_index_front.mp4", L"z1_cut.mp4");
  rig.AddClip(L"cut_index_front.mp4", L"z2_cut.mp4");
  ASSERT_NE(rig.Start(), nullptr);

  const auto box = rig.RunBatch();
  ASSERT_TRUE(box.has_value());
  const std::wstring folder = (rig.base / L"transcode_video").wstring();
  std::wstring listed = L"Render is FINISHED!!!\n\nThese files were not transcoded:";
  std::wstring every = listed;
  for (int number = 1; number <= kNotVideos; ++number) {
    const std::wstring line = L"\n" + NotVideo(number) + L": " + kNoDuration;
    if (number <= 20) listed += line;
    every += line;
  }
  for (const wchar_t* stem : {L"z1_cut", L"z2_cut"})
    every += L"\n" + std::wstring(stem) + L".mp4: " + kInvalid + L" (log: " + folder + L"\\" + stem + kStamp + L".log)";
  listed += L"\n\u2026 and 4 more.\n\nThe whole list is in ";
  ASSERT_EQ(box->text.substr(0, listed.size()), listed);
  const std::wstring textFile = box->text.substr(listed.size());
  EXPECT_TRUE(box->hasIcon);

  RECT rect{};
  ASSERT_TRUE(GetWindowRect(box->hwnd, &rect));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(box->hwnd, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  EXPECT_TRUE(rect.left >= work.left && rect.top >= work.top && rect.right <= work.right && rect.bottom <= work.bottom)
      << "the box lies from " << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom;
  AnswerMessageBox(*box, IDOK);

  const std::vector<std::wstring> texts =
      rig.Outputs(L"Transcode batch [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}_[0-9]{2}-[0-9]{2}-[0-9]{2}\\.txt");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(textFile, folder + L"\\" + texts[0]) << "the box gives the text file's path";
  EXPECT_EQ(rig.base.ReadFile(fs::path(L"transcode_video") / texts[0]), TextFileBytes(every));
  rig.ExpectIdle();
}

}  // namespace
}  // namespace tavi::test

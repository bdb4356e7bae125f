/*
 * Checks that capture names are picked by their ending in either case, mp4 before avi, with the
 * order inside each group kept.
 */
#include "transcode/captured_videos.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::wstring>;

TEST(CapturedVideos, Mp4NamesFirstThenAviNamesEachInSearchOrder) {
  EXPECT_EQ(tavi::CapturedVideosInScanOrder({L"b.mp4", L"a.avi", L"a.mp4", L"Y.AVI", L"X.MP4", L"c.Mp4"}),
            (Names{L"b.mp4", L"a.mp4", L"X.MP4", L"c.Mp4", L"a.avi", L"Y.AVI"}));
}

TEST(CapturedVideos, OtherNamesAreLeftOut) {
  // A bare ".mp4" counts, since just the ending matters; "mp4" lacks the dot.
  EXPECT_EQ(tavi::CapturedVideosInScanOrder({L"clip.mp4.part", L"clip.mp4x", L"clip_mp4", L"mp4", L".mp4",
                                             L"clip.avi.txt", L"notes.txt", L"clip.mpg"}),
            (Names{L".mp4"}));
  EXPECT_TRUE(tavi::CapturedVideosInScanOrder({}).empty());
}

}  // namespace

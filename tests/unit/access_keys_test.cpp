// Access keys: what a caption shows and which letter it marks, and the check
// that every control of a window has its own.
#include "ui/access_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace tavi;

// A doubled ampersand stands for one shown '&' and marks nothing, and pairs are taken from the
// left: in "Tom &&&Jerry" the first two give the '&' and the third marks J. Every single '&'
// vanishes from the shown text, but only the first one names the key, which is reported in upper
// case. One at the end or before a blank marks no key.
TEST(AccessKeys, ACaptionShowsItsWordsAndMarksOneLetter) {
  const struct {
    const wchar_t* caption;
    const wchar_t* shown;
    std::optional<wchar_t> key;
  } cases[] = {
      {L"&START UnrealTSL", L"START UnrealTSL", L'S'},
      {L"Paus&e", L"Pause", L'E'},
      {L"S&kip captures", L"Skip captures", L'K'},
      {L"&16:9", L"16:9", L'1'},
      {L"Music mute", L"Music mute", std::nullopt},
      {L"Tom && Jerry", L"Tom & Jerry", std::nullopt},
      {L"Tom &&&Jerry", L"Tom &Jerry", L'J'},
      {L"&First &second", L"First second", L'F'},
      {L"trailing &", L"trailing ", std::nullopt},
      {L"a & b", L"a  b", std::nullopt},
      {L"", L"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownCaption(c.caption), c.shown) << testing::PrintToString(std::wstring(c.caption));
    EXPECT_EQ(AccessKey(c.caption), c.key) << testing::PrintToString(std::wstring(c.caption));
  }
}

// Each entry lists all the captions one control can take, and they must share a letter, as
// "Paus&e" and "R&esume" share E. The flag false is for a radio item, which must stay unmarked.
TEST(AccessKeys, EveryControlHasItsOwnKeyAndRadioItemsNone) {
  const std::vector<KeyedControl> good{{{L"&Transcode", L"S&top", L"S&topping"}},
                                       {{L"Paus&e", L"R&esume"}},
                                       {{L"&Resolution"}},
                                       {{L"1280*720 (HD)"}, false}};
  EXPECT_TRUE(AccessKeyProblems(good).empty());

  // "Tape settings" is unmarked too, but its flag is false, so it adds no problem, unlike "Music
  // mute".
  const std::vector<KeyedControl> bad{{{L"&Start"}},
                                      {{L"&Stereo"}},
                                      {{L"Music mute"}},
                                      {{L"&Pause", L"&Resume"}},
                                      {{L"&HD"}, false},
                                      {{L"Tape settings"}, false}};
  EXPECT_EQ(AccessKeyProblems(bad), (std::vector<std::wstring>{
                                        L"Alt+S reaches both \"Start\" and \"Stereo\"",
                                        L"\"Music mute\" has no key",
                                        L"\"Resume\" has another key than \"Pause\"",
                                        L"\"HD\" marks a key its group should have",
                                    }));
}

}  // namespace

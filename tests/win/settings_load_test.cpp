// Loading both INI files into the window at every showing, with the values
// written back: what the window shows and what the files then hold.
#include "ini_text.h"
#include "uia.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

// Runs the window against INI files laid out by each test and compares the loaded controls with
// the text that loading leaves on disk. Start drops the last window, replaces both files and only
// then lets the fixture create and show a new one, so a test can call it several times. Window
// state comes through the fixture's accessors, while Stored reads the program's file again from
// disk.
class SettingsLoad : public WindowFixture {
 protected:
  void SetUp() override {}  // each test lays out its files first, then starts
  // Writes the two files (an empty emulator text: no file) and creates and shows the window.
  void Start(const std::string& settings, const std::string& emulator) {
    window_.reset();
    base_.WriteFile(L"tavimorunder.ini", settings);
    const fs::path emulatorIni = base_ / L"UNREAL\\Unreal.ini";
    std::error_code ignored;
    // Removed even when new text follows, so an empty text leaves no file from an earlier Start;
    // with the error code a failed removal does not throw.
    fs::remove(emulatorIni, ignored);
    if (!emulator.empty()) base_.WriteFile(L"UNREAL\\Unreal.ini", emulator);
    WindowFixture::Start();
  }
  std::string Stored(const char* section, const char* key) {
    return IniValue(ReadIniEntries(base_ / L"tavimorunder.ini"), section, key);
  }
};

// An index outside its group gives the group's default, which is written
// back; the hidden empty items count as items.
TEST_F(SettingsLoad, ItemIndexesOutsideTheirGroupGiveTheDefaultAndAreWrittenBackAsShown) {
  // Here 20 is past the capture group, whose last index is 12, so 8 is shown and stored, while 6
  // is inside the transcode group and stays.
  Start("[RESOLUTION]\r\ncapture=20\r\ntranscode=6\r\n", "");
  EXPECT_EQ(capture().resolution().item_index(), 8);
  EXPECT_EQ(Stored("RESOLUTION", "capture"), "8");
  EXPECT_EQ(transcode().resolution().item_index(), 6) << "a hidden empty item can be selected";
  EXPECT_EQ(Stored("RESOLUTION", "transcode"), "6");

  Start("[RESOLUTION]\r\ncapture=12\r\n", "");
  EXPECT_EQ(capture().resolution().item_index(), 12) << "the last item is in the group";
  EXPECT_FALSE(capture().codec().enabled()) << "rawvideo ran the capture resolution rule while loading";

  // Too low and too high must end alike: -5 and 13 both give capture resolution 8, the transcode
  // resolution falls back to 3, and the codecs to 0 and 1.
  const struct {
    const char* settings;
    int captureResolution, transcodeResolution, captureCodec, transcodeCodec;
  } outside[] = {
      {"[RESOLUTION]\r\ncapture=-5\r\ntranscode=-5\r\n[CODEC]\r\ncapture=-5\r\ntranscode=-5\r\n", 8, 3, 0, 1},
      {"[RESOLUTION]\r\ncapture=13\r\ntranscode=12\r\n[CODEC]\r\ncapture=4\r\ntranscode=4\r\n", 8, 3, 0, 1},
  };
  for (const auto& c : outside) {
    SCOPED_TRACE(c.settings);
    Start(c.settings, "");
    EXPECT_EQ(capture().resolution().item_index(), c.captureResolution);
    EXPECT_EQ(transcode().resolution().item_index(), c.transcodeResolution);
    EXPECT_EQ(capture().codec().item_index(), c.captureCodec);
    EXPECT_EQ(transcode().codec().item_index(), c.transcodeCodec);
    EXPECT_EQ(Stored("RESOLUTION", "capture"), std::to_string(c.captureResolution));
    EXPECT_EQ(Stored("RESOLUTION", "transcode"), std::to_string(c.transcodeResolution));
    EXPECT_EQ(Stored("CODEC", "capture"), std::to_string(c.captureCodec));
    EXPECT_EQ(Stored("CODEC", "transcode"), std::to_string(c.transcodeCodec));
  }
}

struct NumberCase {
  const char* stored;
  const char* written;
};

class StoredCodecNumbers : public SettingsLoad, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(StoredCodecNumbers, ReadAsIntegersWithTheDefaultForAnythingElse) {
  Start(std::string("[CODEC]\r\ncapture=") + GetParam().stored + "\r\n", "");
  EXPECT_EQ(Stored("CODEC", "capture"), GetParam().written);
}

// The accepted values 1, 2 and 3 differ from the default 0, which proves the text was read: a
// leading space is skipped, and the prefixes 0x and $ are understood. A word, an empty value, and
// 99999999999, which does not fit in 32 bits, give 0.
INSTANTIATE_TEST_SUITE_P(Values, StoredCodecNumbers,
                         ::testing::Values(NumberCase{"abc", "0"}, NumberCase{" 2", "2"}, NumberCase{"0x3", "3"},
                                           NumberCase{"$1", "1"}, NumberCase{"", "0"},
                                           NumberCase{"99999999999", "0"}));

TEST_F(SettingsLoad, BooleansAcceptNumbersOnlyAndAreWrittenAsOneOrZero) {
  // Numbers other than zero, here 2 and -1, count as on and are stored as 1; "yes" is not a
  // number, so the capture fade falls to its default, off, and is stored as 0.
  Start("[TRANSCODE]\r\nfade=2\r\npad=yes\r\n[CAPTURE]\r\nfade=yes\r\npad=-1\r\n[GENERAL]\r\nmusic=1\r\n", "");
  EXPECT_TRUE(transcode().effects().fade_out().checked());
  EXPECT_EQ(Stored("TRANSCODE", "fade"), "1");
  EXPECT_FALSE(transcode().effects().pad_16x9().checked()) << "a word gives the key's default";
  EXPECT_FALSE(capture().effects().fade_out().checked());
  EXPECT_EQ(Stored("CAPTURE", "fade"), "0");
  EXPECT_TRUE(capture().effects().pad_16x9().checked());
  EXPECT_EQ(Stored("CAPTURE", "pad"), "1");
  EXPECT_TRUE(presentation().mute_box().checked());

  Start("[TRANSCODE]\r\nfade=yes\r\n", "");
  EXPECT_TRUE(transcode().effects().fade_out().checked()) << "the transcode fade-out defaults to on";
  EXPECT_EQ(Stored("TRANSCODE", "fade"), "1");
}

TEST_F(SettingsLoad, AnEmptyPresetStaysEmpty) {
  // A key with nothing after the equals sign is kept as an empty preset, unlike audio_nofade,
  // whose key is absent and which gets its default text; spaces around the audio value are
  // trimmed.
  Start("[CODECS_CAPTURE]\r\nx264=\r\naudio=  -c:a pcm_s16le  \r\n", "");
  EXPECT_EQ(capture().presets().x264, L"");
  EXPECT_EQ(Stored("CODECS_CAPTURE", "x264"), "");
  EXPECT_EQ(capture().presets().audio, L"-c:a pcm_s16le");
  EXPECT_EQ(transcode().presets().audio_nofade, L"-strict -2 -c:a copy");
}

TEST_F(SettingsLoad, CodecLoadedAfterTheResolutionOverridesTheRules) {
  Start("[RESOLUTION]\r\ncapture=10\r\ntranscode=3\r\n[CODEC]\r\ncapture=0\r\ntranscode=0\r\n", "");
  EXPECT_EQ(capture().resolution().item_index(), 10);
  EXPECT_EQ(capture().codec().item_index(), 0);
  EXPECT_EQ(transcode().resolution().item_index(), 3);
  EXPECT_EQ(transcode().codec().item_index(), 0);
}

TEST_F(SettingsLoad, MissingEmulatorFileGivesItsDefaultsAndIsCreatedWithTheEncoderOnly) {
  Start("", "");
  EXPECT_FALSE(capture().tape_traps().checked());
  EXPECT_FALSE(capture().tape_auto_start().checked());
  EXPECT_EQ(capture().stereo_preset().item_index(), 0);
  // The whole list is compared, so a tape or stereo default written to the new file would fail the
  // test.
  EXPECT_EQ(ReadIniEntries(base_ / L"UNREAL\\Unreal.ini"),
            (std::vector<IniEntry>{{"VIDEO", "ffmpeg.exec", "..\\ffmpeg\\ffmpeg64.exe"}}));
}

TEST_F(SettingsLoad, EmulatorValuesAreReadAndTheRestOfItsFileIsKept) {
  Start("", "[MISC]\r\nTapeTraps=1\r\nTapeAutoStart=1\r\nOther=keep\r\n[AY]\r\nStereo=BAC\r\n"
                 "[VIDEO]\r\nffmpeg.exec=old.exe\r\nBorder=1\r\n");
  EXPECT_TRUE(capture().tape_traps().checked());
  EXPECT_TRUE(capture().tape_auto_start().checked());
  EXPECT_EQ(capture().stereo_preset().item_index(), 2);
  const auto entries = ReadIniEntries(base_ / L"UNREAL\\Unreal.ini");
  EXPECT_EQ(IniValue(entries, "VIDEO", "ffmpeg.exec"), "..\\ffmpeg\\ffmpeg64.exe");
  EXPECT_EQ(IniValue(entries, "VIDEO", "Border"), "1");
  EXPECT_EQ(IniValue(entries, "MISC", "Other"), "keep");
  EXPECT_EQ(IniValue(entries, "AY", "Stereo"), "BAC") << "nothing read from the emulator's file is written back";
}

TEST_F(SettingsLoad, UnknownStereoTextLeavesTheItemShown) {
  // Differs from a missing value: with no file the item becomes 0, but text that matches no item
  // leaves the selection at 3.
  Start("", "[AY]\r\nStereo=abc\r\n");
  EXPECT_EQ(capture().stereo_preset().item_index(), 3) << "mono, as designed, stays selected";
}

TEST_F(SettingsLoad, EveryShowingReadsBothFilesAgain) {
  Start("[RESOLUTION]\r\ncapture=2\r\n", "[AY]\r\nStereo=ACB\r\n");
  EXPECT_EQ(capture().resolution().item_index(), 2);
  // Written while the window from Start still exists, so the new values can reach it only through
  // the next showing.
  base_.WriteFile(L"tavimorunder.ini", "[RESOLUTION]\r\ncapture=4\r\n[CODECS_TRANSCODE]\r\nx265=-c:v libx265\r\n");
  base_.WriteFile(L"UNREAL\\Unreal.ini", "[AY]\r\nStereo=mono\r\n[MISC]\r\nTapeTraps=1\r\n");
  ShowWindow(w().hwnd(), SW_HIDE);
  ShowWindowAndRunShow();
  EXPECT_EQ(capture().resolution().item_index(), 4);
  EXPECT_EQ(transcode().presets().x265, L"-c:v libx265");
  EXPECT_EQ(capture().stereo_preset().item_index(), 3);
  EXPECT_TRUE(capture().tape_traps().checked());
  // The file put in place above held two entries; the count of 21 shows that loading also wrote
  // keys it lacked.
  EXPECT_EQ(ReadIniEntries(base_ / L"tavimorunder.ini").size(), 21u);
}

}  // namespace
}  // namespace tavi::test

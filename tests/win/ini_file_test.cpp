// The INI layer on real files: what reaches the disk, what comes back, and
// the error a refused write raises.
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "base_folder.h"

namespace tavi::test {
namespace {

// The file's non-empty lines as stored on disk. Blank separator lines are left
// out: where they go is the platform's business, the order of lines is ours.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  // Splitting on line feeds leaves the carriage return of each CRLF ending in place, so it is
  // taken off before the emptiness check. A separator line holding just a carriage return thus
  // counts as blank, and a file with bare line feeds gives the same list.
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

using LineList = std::vector<std::string>;

// Tests write through an IniFile and compare the stored lines, or put bytes on disk and read them
// back through one. Both sides use test.ini in the fixture's own folder, and the file does not
// exist until a test writes it.
class IniFileTest : public ::testing::Test {
 protected:
  std::wstring Path() const { return (base_ / L"test.ini").wstring(); }
  IniFile Ini() const { return IniFile(Path()); }
  LineList DiskLines() const { return Lines(base_.ReadFile(L"test.ini")); }
  // Replaces the file behind the platform's back, the way a user edits it while
  // the program runs. The time stamp is moved on so a cached copy of the file
  // cannot pass for the edited one, however fast the test runs.
  void EditOnDisk(const std::string& bytes) const {
    // The old stamp has to be read before the write below replaces it. With no file yet, the
    // current time stands in.
    const auto before = fs::exists(base_ / L"test.ini") ? fs::last_write_time(base_ / L"test.ini")
                                                        : fs::file_time_type::clock::now();
    base_.WriteFile(L"test.ini", bytes);
    // Two seconds are added to the old stamp, not to the current time, so repeated edits within
    // one test keep moving it forward.
    fs::last_write_time(base_ / L"test.ini", before + std::chrono::seconds(2));
  }

  BaseFolder base_;
};

TEST_F(IniFileTest, FirstWritesCreateTheFileInWriteOrder) {
  const IniFile ini = Ini();
  // The file does not exist yet, so this first write has to create it along with the section.
  ini.WriteInteger(L"RESOLUTION", L"capture", 8);
  ini.WriteInteger(L"RESOLUTION", L"transcode", -1);
  ini.WriteString(L"CODECS_CAPTURE", L"audio", L"-c:a aac -b:a 384k -ar 48000");
  ini.WriteBool(L"TRANSCODE", L"fade", true);
  ini.WriteBool(L"TRANSCODE", L"pad", false);
  EXPECT_EQ(DiskLines(), (LineList{"[RESOLUTION]", "capture=8", "transcode=-1", "[CODECS_CAPTURE]",
                                   "audio=-c:a aac -b:a 384k -ar 48000", "[TRANSCODE]", "fade=1", "pad=0"}));
}

TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendAtTheEndOfTheirSection) {
  EditOnDisk("[VIDEO]\r\nBorder=1\r\nffmpeg.exec=old\r\ndriver=ddraw\r\n[AY]\r\nStereo=ACB\r\n");
  const IniFile ini = Ini();
  // The key already stands between Border and driver, and its new value must stay there.
  ini.WriteString(L"VIDEO", L"ffmpeg.exec", L"..\\ffmpeg\\ffmpeg64.exe");
  // A new key goes after driver, the last one of its section, and so before [AY]. The unknown
  // section in the next write goes to the end of the file.
  ini.WriteString(L"VIDEO", L"ffmpeg.parm", L"-ss 00:00:00.500");
  ini.WriteString(L"MISC", L"TapeTraps", L"1");
  // Names match without regard to case: this replaces Border, adds no key.
  ini.WriteString(L"video", L"BORDER", L"3");
  // The section and key keep the spelling they had on disk, not that of the later write.
  EXPECT_EQ(DiskLines(), (LineList{"[VIDEO]", "Border=3", "ffmpeg.exec=..\\ffmpeg\\ffmpeg64.exe", "driver=ddraw",
                                   "ffmpeg.parm=-ss 00:00:00.500", "[AY]", "Stereo=ACB", "[MISC]", "TapeTraps=1"}));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  const IniFile ini = Ini();
  EXPECT_EQ(ini.ReadString(L"AY", L"Stereo", L"ABC"), L"ABC");
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"capture", 7), 7);
  EXPECT_TRUE(ini.ReadBool(L"TRANSCODE", L"fade", true));
  EXPECT_FALSE(base_.Exists(L"test.ini")) << "reading must not create the file";

  // Now the file exists: first the section lacks the key, then the key is asked for in a section
  // it does not belong to.
  EditOnDisk("[AY]\r\nOther=ACB\r\n");
  EXPECT_EQ(ini.ReadString(L"AY", L"Stereo", L"ABC"), L"ABC");
  EXPECT_EQ(ini.ReadString(L"MISC", L"Other", L"none"), L"none");
  // The default comes back exactly as given, blanks and all.
  EXPECT_EQ(ini.ReadString(L"AY", L"Stereo", L" padded  "), L" padded  ");
  EXPECT_EQ(ini.ReadString(L"AY", L"Stereo", L""), L"");
}

TEST_F(IniFileTest, EmptyValueIsEmptyTextButDefaultNumber) {
  EditOnDisk("[CODECS_CAPTURE]\r\nx264=\r\n[CODEC]\r\ncapture=\r\n[CAPTURE]\r\nfade=\r\n");
  const IniFile ini = Ini();
  EXPECT_EQ(ini.ReadString(L"CODECS_CAPTURE", L"x264", L"default preset"), L"");
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"capture", 5), 5);
  // Asking with both defaults shows that the default decides, not a fixed reading of the empty
  // value.
  EXPECT_TRUE(ini.ReadBool(L"CAPTURE", L"fade", true));
  EXPECT_FALSE(ini.ReadBool(L"CAPTURE", L"fade", false));
}

TEST_F(IniFileTest, ReadsNamesWithoutCaseAndValuesTrimmed) {
  EditOnDisk("[Resolution]\r\nCAPTURE=20\r\n[AY]\r\nStereo =  \"mono\"  \r\npreset=  -c:a copy  \r\n");
  const IniFile ini = Ini();
  EXPECT_EQ(ini.ReadInteger(L"RESOLUTION", L"capture", 0), 20);
  // Blanks around the equals sign and one pair of enclosing quotes are dropped, so the text inside
  // the quotes is what comes back.
  EXPECT_EQ(ini.ReadString(L"ay", L"STEREO", L""), L"mono");
  EXPECT_EQ(ini.ReadString(L"AY", L"preset", L""), L"-c:a copy");
}

TEST_F(IniFileTest, NumbersAndBooleansAsHandEdited) {
  EditOnDisk(
      "[CODEC]\r\nabc=abc\r\nblank2= 2\r\nhex=0x3\r\ndollar=$1F\r\nneg=-5\r\nhuge=4294967296\r\n"
      "[FLAGS]\r\ntwo=2\r\nyes=yes\r\nzero=0\r\n");
  const IniFile ini = Ini();
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"abc", 0), 0);
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"blank2", 0), 2);
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"hex", 0), 3);
  // A dollar sign marks hexadecimal as 0x does: 1F is 1 * 16 + 15 = 31.
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"dollar", 0), 31);
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"neg", 0), -5);
  // 4294967296 is 2^32, one more than 32 bits can hold. The default 9 comes back, where a wrapped
  // value would be 0.
  EXPECT_EQ(ini.ReadInteger(L"CODEC", L"huge", 9), 9);
  EXPECT_TRUE(ini.ReadBool(L"FLAGS", L"two", false));
  // Text that is no number gives whichever default is passed, while 2 and 0 override the opposite
  // default.
  EXPECT_TRUE(ini.ReadBool(L"FLAGS", L"yes", true));
  EXPECT_FALSE(ini.ReadBool(L"FLAGS", L"yes", false));
  EXPECT_FALSE(ini.ReadBool(L"FLAGS", L"zero", true));
}

TEST_F(IniFileTest, SeesAtMost2047CharactersOfAValue) {
  std::string longValue;
  // The running alphabet makes a shifted or wrongly cut value differ from the expected one, which
  // a single repeated letter would show by length alone.
  for (int i = 0; i < 3000; ++i) longValue += static_cast<char>('a' + i % 26);
  // A value of exactly the limit must come back whole, so the cut is not one character early.
  const std::string exact = longValue.substr(0, 2047);
  EditOnDisk("[P]\r\nlong=" + longValue + "\r\nexact=" + exact + "\r\n");
  const IniFile ini = Ini();
  const std::wstring expected(exact.begin(), exact.end());
  EXPECT_EQ(ini.ReadString(L"P", L"long", L""), expected);
  EXPECT_EQ(ini.ReadString(L"P", L"exact", L""), expected);
}

TEST_F(IniFileTest, ReadsSeeEditsMadeAfterAWrite) {
  const IniFile ini = Ini();
  ini.WriteString(L"CODECS_TRANSCODE", L"x264", L"first");
  EXPECT_EQ(ini.ReadString(L"CODECS_TRANSCODE", L"x264", L""), L"first");
  // The same IniFile object reads before and after this edit, so a value remembered from its own
  // write would show up here.
  EditOnDisk("[CODECS_TRANSCODE]\r\nx264=edited by hand\r\n");
  EXPECT_EQ(ini.ReadString(L"CODECS_TRANSCODE", L"x264", L""), L"edited by hand");
}

TEST_F(IniFileTest, RefusedWriteNamesTheFileAndCreatesNothing) {
  const std::wstring path = (base_ / L"UNREAL" / L"Unreal.ini").wstring();
  const IniFile ini(path);
  // Each kind of write is wrapped so that all three go through the same check.
  const std::function<void()> writes[] = {
      [&] { ini.WriteString(L"VIDEO", L"ffmpeg.exec", L"..\\ffmpeg\\ffmpeg.exe"); },
      [&] { ini.WriteInteger(L"RESOLUTION", L"capture", 3); },
      [&] { ini.WriteBool(L"GENERAL", L"music", true); },
  };
  for (const auto& write : writes) {
    try {
      write();
      // This records a failure without throwing, so the handler below is not entered and the
      // remaining writes are still tried.
      ADD_FAILURE() << "a write into a missing folder must throw";
    } catch (const AppError& error) {
      EXPECT_EQ(error.message(), L"Unable to write to " + path);
    }
  }
  // Checked after all three attempts: none may have made the folder on its way to failing.
  EXPECT_FALSE(base_.Exists(L"UNREAL"));
}

}  // namespace
}  // namespace tavi::test

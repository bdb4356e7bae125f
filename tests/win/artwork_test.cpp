// The pictures in the executable, the loader that decodes them, and what the
// window shows of them after its creation.
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "base/app_error.h"
#include "presentation/picture_bitmap.h"
#include "presentation/png_resource.h"
#include "uia.h"
#include "ui/dpi.h"
#include "window_fixture.h"

namespace tavi::test {
namespace {

// A COLORREF keeps red in its lowest byte, so the channels are taken out one by one and put
// together again as an opaque Pixel. The colour is read from the system at the call, so the tests
// follow whatever colours the desktop uses.
Pixel ButtonFace() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return OpaquePixel(GetRValue(face), GetGValue(face), GetBValue(face));
}

// Clears the top byte, which holds alpha: 0xFF112233 becomes 0x00112233. Both sides of a
// comparison must go through it, or equal colours with different alpha would count as different.
Pixel Rgb(Pixel p) { return p & 0xFFFFFFu; }

// --- The pictures and their loader -----------------------------------------

struct PictureCase {
  const wchar_t* name;
  int width, height;
  // Picks the layout to expect: opaque all over when true, transparent corners and an opaque
  // centre when false.
  bool mascot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << Narrow(c.name); }

class EmbeddedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(EmbeddedPicture, DecodesToItsSizeWithTheLayoutTheWindowReliesOn) {
  const PictureCase& c = GetParam();
  const Picture picture = LoadPngResource(c.name);
  ASSERT_EQ(picture.width, c.width);
  ASSERT_EQ(picture.height, c.height);
  // The cast comes before the product, so the multiplication is done in std::size_t. A wrong size
  // ends the test here, before at() is used with coordinates taken from the expected size.
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
  if (c.mascot) {
    // Opaque whether stored as RGB or RGBA, and the top left pixel is the
    // background colour the intro fades from: the picture's commonest colour.
    std::map<Pixel, int> counts;
    for (Pixel p : picture.pixels) {
      ASSERT_EQ(AlphaOf(p), 255u);
      ++counts[p];
    }
    // The size checks above guarantee at least one pixel, so the map is not empty and the iterator
    // can be dereferenced.
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(picture.at(0, 0), commonest->first);
    // For 194 by 194 the bound is 37636 / 3 = 12545 in whole numbers, and the background has to
    // cover more pixels than that.
    EXPECT_GT(commonest->second, picture.width * picture.height / 3);
    EXPECT_GT(counts.size(), 50u) << "a picture, not a plain colour";
  } else {
    // Transparent surroundings around an opaque frog.
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
      EXPECT_EQ(AlphaOf(picture.at(x, y)), 0u) << x << "," << y;
    EXPECT_EQ(AlphaOf(picture.at(c.width / 2, c.height / 2)), 255u);
  }
}

// The last two cases repeat DRAVO3 and KBA2 in another letter case: resource names are looked up
// without regard to case.
INSTANTIATE_TEST_SUITE_P(Resources, EmbeddedPicture,
                         ::testing::Values(PictureCase{L"KBA1", 93, 70, false}, PictureCase{L"KBA2", 93, 70, false},
                                           PictureCase{L"DRAVO1", 194, 194, true},
                                           PictureCase{L"DRAVO2", 194, 194, true},
                                           PictureCase{L"DRAVO3", 194, 194, true},
                                           PictureCase{L"DRAVO4", 194, 194, true},
                                           PictureCase{L"dravo3", 194, 194, true},
                                           PictureCase{L"Kba2", 93, 70, false}));

class PictureLoadFailure : public ::testing::TestWithParam<const wchar_t*> {};

// The name is looked for with its quotation marks, so a message that merely contains the letters
// does not pass. An exception of another type is not caught here and fails the test as well.
TEST_P(PictureLoadFailure, IsAnAppErrorNamingTheResource) {
  const std::wstring name = GetParam();
  try {
    LoadPngResource(name);
    ADD_FAILURE() << "no error for " << Narrow(name);
  } catch (const AppError& error) {
    EXPECT_NE(error.message().find(L"\"" + name + L"\""), std::wstring::npos) << Narrow(error.message());
  }
}

// A name the program does not hold, and data that is no PNG file.
INSTANTIATE_TEST_SUITE_P(Cases, PictureLoadFailure, ::testing::Values(L"DRAVO5", L"NOTAPICTURE"));

enum class Apartment { kNone, kSingleThreaded, kMultiThreaded };

struct ComCase {
  const char* what;
  Apartment before;
};

void PrintTo(const ComCase& c, std::ostream* out) { *out << c.what; }

class LoaderAndCom : public ::testing::TestWithParam<ComCase> {};

// Each case runs on a fresh thread of its own, as the caller's COM state is per thread.
TEST_P(LoaderAndCom, LoadsOnAnyThreadAndLeavesComAsItFoundIt) {
  const Apartment before = GetParam().before;
  struct Outcome {
    int width = 0;
    std::string error;
    // Starts as a failure code, so a value that was never set matches neither S_OK nor S_FALSE.
    HRESULT afterwards = E_FAIL;
  };
  // The task is shared because the thread is detached: if the wait below times out, the test
  // returns while the thread still runs, and the thread's own copy of the pointer keeps the task
  // alive. For the same reason the lambda captures by value and touches nothing on the test's
  // stack.
  auto task = std::make_shared<std::packaged_task<Outcome()>>([before] {
    Outcome outcome;
    if (before != Apartment::kNone)
      CoInitializeEx(nullptr, before == Apartment::kMultiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
    try {
      outcome.width = LoadPngResource(L"KBA1").width;
    } catch (const AppError& error) {
      outcome.error = Narrow(error.message());
    }
    // Asking for the apartment the thread was in (none: the other one) tells
    // whether the loader's own initialisation was undone and the caller's kept.
    outcome.afterwards =
        CoInitializeEx(nullptr, before == Apartment::kSingleThreaded ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
    // S_OK and S_FALSE both count as an initialisation that needs its own CoUninitialize; a
    // refusal such as RPC_E_CHANGED_MODE does not. The call after this one balances the
    // initialisation made at the start of the task.
    if (SUCCEEDED(outcome.afterwards)) CoUninitialize();
    if (before != Apartment::kNone) CoUninitialize();
    return outcome;
  });
  std::future<Outcome> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  // get() would block for as long as the load hangs, so it is reached only once the result is
  // ready.
  ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the load hung";
  const Outcome outcome = result.get();
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.width, 93);
  // S_OK: the thread had no COM left; S_FALSE: the caller's initialisation is still in force.
  EXPECT_EQ(outcome.afterwards, before == Apartment::kNone ? S_OK : S_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderAndCom,
                         ::testing::Values(ComCase{"a thread without COM", Apartment::kNone},
                                           ComCase{"a single-threaded apartment", Apartment::kSingleThreaded},
                                           ComCase{"the multithreaded apartment", Apartment::kMultiThreaded}));

TEST(PictureBitmap, HoldsThePixelsTopDownAndReadsThemBack) {
  Picture picture(3, 2);
  // Gives the six pixels different values, so swapped rows or channels show up. Pixel 0 is made
  // from 255, 0, 100, 0 and pixel 3, the first of the second row, from 135, 120, 103, 21.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = MakePixel(255 - i * 40, i * 40, 100 + i, 7 * i);
  const UniqueBitmap bitmap = MakeBitmap(picture);
  ASSERT_NE(bitmap, nullptr);
  BITMAP header{};
  ASSERT_TRUE(GetObjectW(bitmap.get(), sizeof(header), &header));
  EXPECT_EQ(header.bmBitsPixel, 32);
  ASSERT_NE(header.bmBits, nullptr) << "a DIB section, whose pixels the intro can write";
  // bmBits points at the lowest address, where a bottom-up bitmap would hold its last row, here
  // pixel (0, 1).
  EXPECT_EQ(static_cast<const Pixel*>(header.bmBits)[0], picture.at(0, 0)) << "row 0 is the top row";
  EXPECT_EQ(ReadBitmap(bitmap.get()).pixels, picture.pixels);
  EXPECT_EQ(MakeBitmap(Picture()), nullptr);
}

// --- What the window shows after creation ----------------------------------

// The control as it paints itself, captured through WM_PRINTCLIENT into a
// bitmap of its client size; only the colour of each pixel counts.
Picture PaintedClient(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const UniqueBitmap target = MakeBitmap(Picture(client.right, client.bottom));
  HDC dc = CreateCompatibleDC(nullptr);
  {
    // The inner block ends the selection before the DC is deleted and the bitmap is read: GDI does
    // not allow reading a bitmap's bits while it is selected into a DC.
    SelectGuard select(dc, target.get());
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  }
  DeleteDC(dc);
  Picture painted = ReadBitmap(target.get());
  for (Pixel& p : painted.pixels) p = Rgb(p);
  return painted;
}

using MainWindowArtwork = WindowFixture;

// The picture is 194 by 194 but the control is 194 by 207 before scaling, so the stretch changes
// its proportions. The two left corners are compared because they must come through it unchanged.
TEST_F(MainWindowArtwork, MascotIsChosenAndStretchedToTheHiddenImagesClientSize) {
  ASSERT_GE(presentation().artwork().mascot, 0);
  ASSERT_LT(presentation().artwork().mascot, kMascotCount);
  ASSERT_GE(presentation().artwork().frog, 0);
  ASSERT_LT(presentation().artwork().frog, kFrogCount);
  const Picture mascot = LoadPngResource(presentation().artwork().MascotResource());
  const Picture& stretched = presentation().mascot();
  ASSERT_EQ(stretched.width, ScaleToDpi(194, w().dpi()));
  ASSERT_EQ(stretched.height, ScaleToDpi(207, w().dpi()));
  EXPECT_EQ(stretched.at(0, 0), mascot.at(0, 0)) << "the intro's background colour";
  EXPECT_EQ(stretched.at(0, stretched.height - 1), mascot.at(0, mascot.height - 1));
  EXPECT_FALSE(presentation().mascot_canvas().exists());
  EXPECT_EQ(presentation().mascot_canvas().bitmap(), nullptr) << "the hidden image's picture goes with it";
}

TEST_F(MainWindowArtwork, TheFrogShowsWithItsSurroundingsInTheButtonFaceColour) {
  const Pixel face = ButtonFace();
  const Picture frog = LoadPngResource(presentation().artwork().FrogResource());
  // The held bitmap keeps the resource's own size, 93 by 70; the stretch to the control happens
  // when it paints, which the second half of the test captures.
  const Picture held = ReadBitmap(presentation().frog().bitmap());
  ASSERT_EQ(held.width, frog.width);
  ASSERT_EQ(held.height, frog.height);
  for (std::size_t i = 0; i < held.pixels.size(); ++i) {
    // Pixels with an alpha from 1 to 254 are left unchecked, as their expected colour would depend
    // on how the blend rounds.
    if (AlphaOf(frog.pixels[i]) == 0) {
      ASSERT_EQ(Rgb(held.pixels[i]), Rgb(face)) << "pixel " << i;
    } else if (AlphaOf(frog.pixels[i]) == 255) {
      ASSERT_EQ(Rgb(held.pixels[i]), Rgb(frog.pixels[i])) << "pixel " << i;
    }
  }

  const Picture painted = PaintedClient(presentation().frog().hwnd());
  ASSERT_EQ(painted.width, ScaleToDpi(97, w().dpi())) << "stretched to the control";
  ASSERT_EQ(painted.height, ScaleToDpi(73, w().dpi()));
  for (auto [x, y] : {std::pair{0, 0}, {painted.width - 1, 0}, {0, painted.height - 1},
                      {painted.width - 1, painted.height - 1}})
    EXPECT_EQ(painted.at(x, y), Rgb(face)) << x << "," << y;
  // Counts the pixels that differ from the face colour, so a control that painted just its
  // background fails. At 97 by 73 more than 7081 / 3 = 2360 of them are needed.
  int frogPixels = 0;
  for (Pixel p : painted.pixels) frogPixels += p != Rgb(face);
  EXPECT_GT(frogPixels, painted.width * painted.height / 3);
}

}  // namespace
}  // namespace tavi::test

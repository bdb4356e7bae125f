/*
 * Checks the packing of pixels, blending over a background, scaling and cropping on small pictures
 * made in memory. Most sources tag their pixels by position or quadrant, so a wrong sample shows
 * up as a wrong colour. Exact comparison is used where a result must equal a source pixel, and
 * ChannelsNear where blending may round by one. The last part chains Stretch and CropTopLeft, then
 * tests the crop alone.
 */
#include "presentation/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

using namespace tavi;

::testing::AssertionResult ChannelsNear(Pixel actual, Pixel expected, int tolerance) {
  // Channels are compared apart because a difference of one in red already moves the packed word
  // by 0x10000.
  const unsigned a[] = {AlphaOf(actual), RedOf(actual), GreenOf(actual), BlueOf(actual)};
  const unsigned e[] = {AlphaOf(expected), RedOf(expected), GreenOf(expected), BlueOf(expected)};
  // The values are unsigned, so they are cast before the subtraction; 127 - 128 would otherwise
  // wrap to a huge number.
  for (int i = 0; i < 4; ++i)
    if (std::abs(static_cast<int>(a[i]) - static_cast<int>(e[i])) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not within " << std::dec
                                           << tolerance << " of 0x" << std::hex << expected;
  return ::testing::AssertionSuccess();
}

TEST(PixelLayout, WordIsAlphaRedGreenBlueFromTheTop) {
  // The Win32 side hands these words to GDI as BGRA bytes on little-endian.
  EXPECT_EQ(MakePixel(0x11, 0x22, 0x33, 0x44), 0x11223344u);
  EXPECT_EQ(OpaquePixel(1, 2, 3), 0xFF010203u);
}

struct ComposeCase {
  const char* what;
  Pixel pixel;
  Pixel background;
  Pixel expected;
  int tolerance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ComposeCase& c, std::ostream* out) { *out << c.what; }

class ComposeOverBackground : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeOverBackground, BlendsByAlphaIntoAnOpaquePixel) {
  const ComposeCase& c = GetParam();
  // Two pixels wide, with the second one checked below, so a blend that stops after the first
  // pixel fails.
  Picture picture(2, 1, c.pixel);
  const Picture result = ComposeOver(picture, c.background);
  ASSERT_EQ(result.width, 2);
  ASSERT_EQ(result.height, 1);
  EXPECT_TRUE(ChannelsNear(result.at(1, 0), c.expected, c.tolerance)) << c.what;
}

// Half way, traced with alpha 128 of 255: red is 255 * 128 / 255 = 128, green 255 * 127 / 255 =
// 127, and blue (200 * 128 + 100 * 127) / 255 = 150.2, within the tolerance of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeOverBackground,
    ::testing::Values(
        ComposeCase{"fully transparent shows the background", MakePixel(0, 200, 10, 90), OpaquePixel(240, 240, 240),
                    OpaquePixel(240, 240, 240), 0},
        ComposeCase{"opaque stays unchanged", OpaquePixel(12, 34, 56), OpaquePixel(240, 240, 240),
                    OpaquePixel(12, 34, 56), 0},
        ComposeCase{"half way", MakePixel(128, 255, 0, 200), OpaquePixel(0, 255, 100), OpaquePixel(128, 127, 150), 1},
        ComposeCase{"a background given with a stray alpha still gives opaque pixels", MakePixel(0, 1, 2, 3),
                    MakePixel(0, 9, 8, 7), OpaquePixel(9, 8, 7), 0}));

// Four solid quadrants, so each corner of any scaling of it has a known colour.
Picture Quadrants(int width, int height) {
  const Pixel colours[] = {OpaquePixel(200, 30, 30), OpaquePixel(30, 200, 30), OpaquePixel(30, 30, 200),
                           OpaquePixel(230, 230, 40)};
  Picture picture(width, height);
  // The row half picks colour 0 or 2 and the column half adds 0 or 1. At width 194, x = 96 gives
  // 192 / 194 = 0 and x = 97 gives 1.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.at(x, y) = colours[(y * 2 / height) * 2 + x * 2 / width];
  return picture;
}

TEST(Stretch, MascotToTheHiddenImageKeepsItsCornersExactly) {
  const Picture source = Quadrants(194, 194);
  // Each corner lies deep inside a solid quadrant, so interpolating there mixes equal colours and
  // must return them without a rounding error.
  const Picture result = Stretch(source, 194, 207);
  ASSERT_EQ(result.width, 194);
  ASSERT_EQ(result.height, 207);
  ASSERT_EQ(result.pixels.size(), 194u * 207u);
  EXPECT_EQ(result.at(0, 0), source.at(0, 0));
  EXPECT_EQ(result.at(193, 0), source.at(193, 0));
  EXPECT_EQ(result.at(0, 206), source.at(0, 193));
  EXPECT_EQ(result.at(193, 206), source.at(193, 193));
}

TEST(Stretch, SameSizeGivesTheSamePixels) {
  // Catches a sampling grid shifted by half a pixel, which blurs every copy.
  Picture source(5, 3);
  // With 15 pixels the index ends at 14, so the channels reach 238, 129 and 42 and stay within a
  // byte.
  for (std::size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = OpaquePixel(i * 17, 255 - i * 9, i * 3);
  EXPECT_EQ(Stretch(source, 5, 3).pixels, source.pixels);
}

TEST(Stretch, InBetweenPixelsAreInterpolated) {
  Picture source(2, 1);
  source.at(0, 0) = OpaquePixel(0, 0, 0);
  source.at(1, 0) = OpaquePixel(200, 100, 40);
  // Pixel centres map to source positions (x + 0.5) * 2 / 4 - 0.5, that is -0.25, 0.25, 0.75 and
  // 1.25. The outer two clamp to the end pixels; the inner two take a quarter and three quarters
  // of the way, so red is 50 and 150.
  const Picture result = Stretch(source, 4, 1);
  EXPECT_EQ(result.at(0, 0), OpaquePixel(0, 0, 0));
  EXPECT_TRUE(ChannelsNear(result.at(1, 0), OpaquePixel(50, 25, 10), 1));
  EXPECT_TRUE(ChannelsNear(result.at(2, 0), OpaquePixel(150, 75, 30), 1));
  EXPECT_EQ(result.at(3, 0), OpaquePixel(200, 100, 40));
}

TEST(Stretch, TransparentNeighboursFadeAlphaButKeepTheColour) {
  Picture source(2, 1);
  source.at(0, 0) = OpaquePixel(220, 40, 40);
  source.at(1, 0) = MakePixel(0, 0, 0, 0);
  // Colour has to be weighted by alpha here: alpha falls to 255 * 0.75 = 191 and 255 * 0.25 = 64,
  // while red stays 220. Plain averaging would pull in the black of the transparent pixel and
  // darken the edge.
  const Picture result = Stretch(source, 4, 1);
  EXPECT_TRUE(ChannelsNear(result.at(1, 0), MakePixel(191, 220, 40, 40), 1));
  EXPECT_TRUE(ChannelsNear(result.at(2, 0), MakePixel(64, 220, 40, 40), 1));
  EXPECT_EQ(result.at(3, 0), 0u);
}

TEST(Stretch, EmptySizesGiveEmptyOrTransparentPictures) {
  EXPECT_TRUE(Stretch(Quadrants(4, 4), 0, 7).empty());
  EXPECT_TRUE(Stretch(Quadrants(4, 4), 7, 0).pixels.empty());
  // An empty source has nothing to sample, yet the result keeps the requested 3 by 2 size, all
  // transparent.
  const Picture fromNothing = Stretch(Picture(), 3, 2);
  EXPECT_EQ(fromNothing.pixels, std::vector<Pixel>(6, 0u));
}

// What the intro shows: the mascot stretched to 207 rows and its top 194 rows
// kept. With each source row tagged by its number in green, the last row seen
// is source row 181 or so: the bottom rows are cut off.
TEST(StretchThenCrop, IntroSeesTheMascotTallerAndMissingItsBottomRows) {
  Picture source(194, 194);
  for (int y = 0; y < 194; ++y)
    for (int x = 0; x < 194; ++x) source.at(x, y) = OpaquePixel(x, y, 0);
  const Picture shown = CropTopLeft(Stretch(source, 194, 207), 194, 194);
  ASSERT_EQ(shown.width, 194);
  ASSERT_EQ(shown.height, 194);
  EXPECT_EQ(shown.at(0, 0), source.at(0, 0));
  EXPECT_EQ(RedOf(shown.at(193, 100)), 193u) << "the width is not scaled";
  // Row 193 samples near 193 * 194 / 207 = 180.9 and row 97 near 90.9; the 1.5 leaves room for the
  // half-pixel offset and for rounding.
  EXPECT_NEAR(GreenOf(shown.at(10, 193)), 193.0 * 194 / 207, 1.5);
  EXPECT_NEAR(GreenOf(shown.at(10, 97)), 97.0 * 194 / 207, 1.5);
}

TEST(CropTopLeft, KeepsTheTopLeftRowsAndPadsBeyondThePictureTransparent) {
  Picture source(3, 3);
  for (std::size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = OpaquePixel(0, 0, i + 1);
  // Blue numbers the pixels 1 to 9 row by row, so a 2 by 2 crop holds 1, 2, 4, 5. Getting 1, 2, 3,
  // 4 would mean the source was read without its own row width.
  EXPECT_EQ(CropTopLeft(source, 2, 2).pixels, (std::vector<Pixel>{OpaquePixel(0, 0, 1), OpaquePixel(0, 0, 2),
                                                                  OpaquePixel(0, 0, 4), OpaquePixel(0, 0, 5)}));
  const Picture larger = CropTopLeft(source, 4, 4);
  ASSERT_EQ(larger.pixels.size(), 16u);
  EXPECT_EQ(larger.at(2, 2), OpaquePixel(0, 0, 9));
  EXPECT_EQ(larger.at(3, 0), 0u);
  EXPECT_EQ(larger.at(0, 3), 0u);
  EXPECT_TRUE(CropTopLeft(source, 0, 3).empty());
}

}  // namespace

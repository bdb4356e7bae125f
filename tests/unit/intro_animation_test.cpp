/*
 * Plays the intro animation tick by tick into a test bitmap, with scripted random numbers, and
 * checks pixels, frame counter, fade and particles after chosen ticks. A cycle runs through a
 * hold, a melt, a particle field and a fade-in, and the frame counter tells which part is next.
 * Tick(true) moves the cycle on, Tick(false) winds it down from where it stands, and the result
 * says whether to repaint. Tests typically use RunTo to reach a frame, copy the state, tick and
 * compare.
 */
#include "presentation/intro_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "intro_test_support.h"

namespace {

using namespace tavi;
using tavi::testing::IntroPicture;
using tavi::testing::ScriptedRandom;

// Both ends of each axis and the middle, so dots land on the edges too.
const std::vector<double> kMixedDraws{0.0, 0.99999, 0.5, 0.25, 0.75, 0.1, 0.9, 0.3, 0.6};

class IntroAnimationTest : public ::testing::Test {
 protected:
  // The animation goes on using the rows and the random source it is given, so all three objects
  // are made anew together.
  void Make(int width, int height, std::vector<double> draws = kMixedDraws) {
    picture_ = std::make_unique<IntroPicture>(width, height);
    random_ = std::make_unique<ScriptedRandom>(std::move(draws));
    intro_ = std::make_unique<IntroAnimation>(width, height, picture_->source(), picture_->DisplayRows(), *random_);
  }
  void SetUp() override { Make(8, 6); }
  void TearDown() override { EXPECT_TRUE(picture_->GuardsIntact()) << "a write landed beside the bitmap"; }

  int H() const { return picture_->height(); }
  // The hold takes frames 0 to 320 and the melt one frame for each row from 321 on, so a picture 6
  // rows high ends its melt at frame 326.
  int LastMelt() const { return H() + 320; }

  // Plays on until the counter shows `frame`; the cycle is bounded, so is this.
  void RunTo(int frame) {
    // A full cycle is H + 885 ticks, so three of them leave ample room; a frame already reached
    // takes no tick.
    for (int tick = 0; tick < 3 * (H() + 885) && intro_->frame() != frame; ++tick) intro_->Tick(true);
    ASSERT_EQ(intro_->frame(), frame);
  }

  // The field's background is the colour of the picture's top left pixel, dimmed to `fade` 64ths:
  // 60 becomes 56 at fade 60.
  std::uint32_t Background(int fade) const {
    return IntroColour::FromPixel(picture_->Source(0, 0)).Dimmed(fade).ToPixel();
  }

  // The source pixel `step` 64ths of the way from `background`, computed byte by byte.
  static std::uint32_t Faded(std::uint32_t source, IntroColour background, int step) {
    const IntroColour c = IntroColour::FromPixel(source);
    // Multiplying before dividing keeps small steps: 90 over black at step 1 is 90 / 64 = 1. The
    // ints matter too, as s - b is negative where the source is darker than the background.
    auto mix = [step](int s, int b) { return static_cast<std::uint8_t>(b + (s - b) * step / 64); };
    return IntroColour{mix(c.red, background.red), mix(c.green, background.green), mix(c.blue, background.blue)}
        .ToPixel(source >> 24);
  }
  std::vector<std::uint32_t> FadedPicture(IntroColour background, int step) const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture_->height(); ++y) {
      for (int x = 0; x < picture_->width(); ++x) pixels.push_back(Faded(picture_->Source(x, y), background, step));
    }
    return pixels;
  }

  // Declared in this order so that intro_, which draws into the rows of picture_ and takes numbers
  // from random_, is destroyed first.
  std::unique_ptr<IntroPicture> picture_;
  std::unique_ptr<ScriptedRandom> random_;
  std::unique_ptr<IntroAnimation> intro_;
};

TEST_F(IntroAnimationTest, HoldsTheFirst321TicksWithoutDrawingOrRepainting) {
  const std::vector<std::uint32_t> before = picture_->DisplayPixels();
  for (int tick = 0; tick < 321; ++tick) ASSERT_FALSE(intro_->Tick(true)) << "tick " << tick;
  EXPECT_EQ(intro_->frame(), 321);
  EXPECT_EQ(intro_->fade(), 64);
  EXPECT_EQ(picture_->DisplayPixels(), before);
}

TEST_F(IntroAnimationTest, MeltStreaksGrowFromTheBottomRowUp) {
  RunTo(321);
  const std::vector<std::uint32_t> before = picture_->DisplayPixels();
  ASSERT_TRUE(intro_->Tick(true));
  EXPECT_EQ(picture_->DisplayPixels(), before) << "the first melt tick has no row below it";

  // At each k the rows below it repeat source row k: with k = 3 in a picture of 6 rows, rows 4 and
  // 5 show row 3. At k = 0 row 0 fills the picture.
  for (int k = H() - 2; k >= 0; --k) {
    ASSERT_TRUE(intro_->Tick(true));
    for (int y = 0; y < H(); ++y) {
      EXPECT_EQ(picture_->DisplayRow(y), picture_->SourceRow(y <= k ? y : k)) << "row " << y << " at k " << k;
    }
  }
  EXPECT_EQ(intro_->frame(), LastMelt() + 1);
  EXPECT_EQ(intro_->fade(), 64);
}

TEST_F(IntroAnimationTest, KeepsItsOwnCopyOfTheSource) {
  std::vector<std::uint32_t> source(8 * 6, 0x00112233);
  IntroAnimation intro(8, 6, source.data(), picture_->DisplayRows(), *random_);
  // Wiped before the first tick, so an animation that still read the caller's buffer would melt
  // zeros into the display.
  std::fill(source.begin(), source.end(), 0);
  for (int tick = 0; tick < 6 + 321; ++tick) intro.Tick(true);
  EXPECT_EQ(picture_->DisplayRow(5), std::vector<std::uint32_t>(8, 0x00112233));
}

TEST_F(IntroAnimationTest, FirstFieldFrameScattersThenShowsParticleZeroAlone) {
  // Particle 0 at (3.5, 2.5), moving (0.75, -0.75); the rest wherever.
  Make(8, 6, {0.5, 0.5, 0.75, 0.25, 0.0, 0.9, 0.1, 0.3, 0.6, 0.2});
  RunTo(LastMelt() + 1);
  ASSERT_EQ(random_->draws(), 0u);

  ASSERT_TRUE(intro_->Tick(true));
  // Five draws for each of 50 particles, all on this one tick. The first two are scaled to the
  // width and height less 1; a speed is draw × 3 - 1.5, so it lies between -1.5 and 1.5.
  EXPECT_EQ(random_->draws(), 250u);
  EXPECT_EQ(intro_->fade(), 63);
  const IntroParticle& zero = intro_->particles()[0];
  EXPECT_FLOAT_EQ(zero.x, 4.25f);
  EXPECT_FLOAT_EQ(zero.y, 1.75f);
  EXPECT_FLOAT_EQ(zero.vx, 0.75f);
  EXPECT_FLOAT_EQ(zero.vy, -0.75f);
  // Particle 1 is set but has not moved: its values are the draws 5 to 9.
  const IntroParticle& one = intro_->particles()[1];
  EXPECT_FLOAT_EQ(one.x, 0.9f * 7);
  EXPECT_FLOAT_EQ(one.y, 0.1f * 5);
  EXPECT_FLOAT_EQ(one.vx, 0.3f * 3 - 1.5f);
  EXPECT_FLOAT_EQ(one.vy, 0.6f * 3 - 1.5f);

  const std::uint32_t dot = DotColour(LastMelt() + 1, 0.0f).ToPixel();
  for (int y = 0; y < H(); ++y) {
    for (int x = 0; x < 8; ++x) {
      // The dot is 3 by 3 around (3, 2), from the place (3.5, 2.5) that particle 0 had before this
      // tick moved it: drawing comes before moving.
      const bool inDot = x >= 2 && x <= 4 && y >= 1 && y <= 3;
      EXPECT_EQ(picture_->Display(x, y), inDot ? dot : Background(63)) << x << "," << y;
    }
  }
}

TEST_F(IntroAnimationTest, ParticleKJoinsFourTicksAfterTheOneBefore) {
  RunTo(LastMelt() + 1);
  intro_->Tick(true);
  for (int k = 1; k < kIntroParticleCount; ++k) {
    // Stops just before the tick that first moves particle k, so the copy taken next still holds
    // its starting values.
    RunTo(LastMelt() + 4 * k);
    const IntroParticles before = intro_->particles();
    intro_->Tick(true);
    EXPECT_NE(intro_->particles()[k], before[k]) << "particle " << k << " moves from its join on";
    if (k + 1 < kIntroParticleCount) EXPECT_EQ(intro_->particles()[k + 1], before[k + 1]) << "particle " << k + 1;
  }
}

TEST_F(IntroAnimationTest, LinesJoinActiveParticlesInTheirDistanceColour) {
  // Particle 0 still at (48.25, 96.5); particle 1 at (96.5, 96.5), which moves
  // down 1.2 after the lines are drawn. The rest far away at the origin.
  std::vector<double> draws{0.25, 0.5, 0.5, 0.5, 0.0, 0.5, 0.5, 0.5, 0.9, 0.0};
  // A speed draw of 0.5 gives 0.5 × 3 - 1.5 = 0, so these particles would not leave the origin.
  for (int p = 2; p < kIntroParticleCount; ++p) draws.insert(draws.end(), {0.0, 0.0, 0.5, 0.5, 0.0});
  Make(194, 194, draws);
  RunTo(LastMelt() + 4);
  ASSERT_TRUE(intro_->Tick(true));
  ASSERT_EQ(intro_->fade(), 60);
  // The background (60, 90, 200) dimmed to 60/64 is (56, 84, 187); blue gains (60 - 48.25) × 68 / 30.
  const std::uint32_t line = IntroColour{56, 84, 213}.ToPixel();
  // The ends are left out because the dots cover them: 3 pixels wide around 48 and 96, they take
  // 47 to 49 and 95 to 97.
  for (int x = 50; x <= 94; ++x) {
    EXPECT_EQ(picture_->Display(x, 96), line) << x;
    EXPECT_EQ(picture_->Display(x, 95), Background(60)) << x;
    EXPECT_EQ(picture_->Display(x, 97), Background(60)) << x;
  }
  EXPECT_FLOAT_EQ(intro_->particles()[1].y, 97.7f);
}

TEST_F(IntroAnimationTest, EndOfFieldRepaintsWithoutDrawingAndFadesInFromOne) {
  // The field draws on 500 ticks, from LastMelt() + 1 on; the one after them only turns the
  // counter to the fade-in.
  RunTo(LastMelt() + 501);
  const std::vector<std::uint32_t> lastField = picture_->DisplayPixels();
  ASSERT_TRUE(intro_->Tick(true));
  EXPECT_EQ(picture_->DisplayPixels(), lastField);
  EXPECT_EQ(intro_->frame(), -63);
  EXPECT_EQ(intro_->fade(), 0);

  ASSERT_TRUE(intro_->Tick(true));
  // Source (60, 90, 200) at 1/64 over black; the top byte is the source's.
  EXPECT_EQ(picture_->Display(0, 0), 0x5A000103u);
  EXPECT_EQ(picture_->DisplayPixels(), FadedPicture({}, 1));

  // The tick above drew step 1, so 62 more give step 63. Step 64 is not drawn, as frame 0 already
  // belongs to the hold.
  for (int tick = 0; tick < 62; ++tick) ASSERT_TRUE(intro_->Tick(true));
  EXPECT_EQ(intro_->frame(), 0);
  EXPECT_EQ(picture_->DisplayPixels(), FadedPicture({}, 63));
  EXPECT_FALSE(intro_->Tick(true)) << "the hold starts";
}

TEST_F(IntroAnimationTest, WindDownFromTheFieldStartsTheFadeInWithPlainBackground) {
  RunTo(LastMelt() + 10);
  ASSERT_TRUE(intro_->Tick(false));
  // Nine field ticks have lowered the fade from 64 to 55, and the tick that winds down lowers it
  // once more.
  EXPECT_EQ(intro_->fade(), 54);
  EXPECT_EQ(intro_->frame(), -63);
  const IntroColour background = IntroColour::FromPixel(Background(54));
  EXPECT_EQ(picture_->DisplayPixels(), FadedPicture(background, 0));

  for (int tick = 0; tick < 63; ++tick) ASSERT_TRUE(intro_->Tick(false));
  EXPECT_EQ(intro_->frame(), 0);
  EXPECT_EQ(picture_->DisplayPixels(), FadedPicture(background, 63));
  EXPECT_FALSE(intro_->Tick(false));
}

TEST_F(IntroAnimationTest, WindDownAtTheLastMeltTickFadesFromTheBackgroundOfThatCycle) {
  // In the first cycle the background is still at full brightness.
  RunTo(LastMelt());
  // This tick is the melt's row 0. Winding down here leads to the fade-in, not to the unmelt that
  // rows from 1 up lead to.
  ASSERT_TRUE(intro_->Tick(false));
  EXPECT_EQ(intro_->frame(), -63);
  EXPECT_EQ(picture_->DisplayPixels(), FadedPicture(IntroColour::FromPixel(Background(64)), 0));

  // After a field it stays black.
  RunTo(0);
  RunTo(LastMelt() + 500);
  // On the way lie the end of the field, the fade-in and a new hold, none of which raises the fade
  // from 0 again.
  RunTo(LastMelt());
  ASSERT_TRUE(intro_->Tick(false));
  EXPECT_EQ(intro_->fade(), 0);
  EXPECT_EQ(picture_->DisplayPixels(), FadedPicture({}, 0));
}

class IntroHoldWindDown : public IntroAnimationTest, public ::testing::WithParamInterface<int> {};

TEST_P(IntroHoldWindDown, ResetsTheCounterWithoutDrawingThenStaysStill) {
  RunTo(GetParam());
  const std::vector<std::uint32_t> before = picture_->DisplayPixels();
  for (int tick = 0; tick < 5; ++tick) {
    EXPECT_FALSE(intro_->Tick(false));
    EXPECT_EQ(intro_->frame(), 0);
    EXPECT_EQ(intro_->fade(), 64);
  }
  EXPECT_EQ(picture_->DisplayPixels(), before);
  EXPECT_FALSE(intro_->Tick(true));
  EXPECT_EQ(intro_->frame(), 1) << "a new hold starts once running again";
}

INSTANTIATE_TEST_SUITE_P(Frames, IntroHoldWindDown, ::testing::Values(0, 1, 100, 320));

TEST_F(IntroAnimationTest, IdleAfterAFieldChangesNothing) {
  RunTo(LastMelt() + 100);
  // One tick leaves the field and 63 fade in, which brings the counter to 0.
  for (int tick = 0; tick < 64; ++tick) intro_->Tick(false);
  ASSERT_EQ(intro_->frame(), 0);
  const std::vector<std::uint32_t> display = picture_->DisplayPixels();
  const IntroParticles particles = intro_->particles();
  const int fade = intro_->fade();
  for (int tick = 0; tick < 50; ++tick) ASSERT_FALSE(intro_->Tick(false));
  EXPECT_EQ(picture_->DisplayPixels(), display);
  EXPECT_EQ(intro_->fade(), fade);
  EXPECT_EQ(intro_->particles(), particles);
}

struct MeltWindDown {
  int width;
  int height;
  int row;  // the row the melt would have taken on the tick that finds IntroRunning cleared
  bool runningAgain;  // set back during the unmelt
};

class IntroMeltWindDown : public IntroAnimationTest, public ::testing::WithParamInterface<MeltWindDown> {};

TEST_P(IntroMeltWindDown, UnmeltsFromThatRowToTheBottom) {
  const MeltWindDown c = GetParam();
  Make(c.width, c.height);
  // The tick at frame LastMelt() - row melts that row: for row 3 of 6 it is frame 323.
  RunTo(LastMelt() - c.row);

  ASSERT_TRUE(intro_->Tick(false));
  for (int y = c.row + 1; y < H(); ++y) EXPECT_EQ(picture_->DisplayRow(y), picture_->SourceRow(c.row)) << y;
  int ticks = 1;
  while (intro_->frame() != 0 && ticks < 2 * H()) {
    // The unmelt counts far below the fade-in's -63 to -1, which keeps the two apart in one
    // counter.
    ASSERT_LT(intro_->frame(), -1000);
    ASSERT_TRUE(intro_->Tick(c.runningAgain));
    ++ticks;
  }
  // One tick melts the row and one more follows for each row below it: 3 ticks for row 3 of 6.
  EXPECT_EQ(ticks, H() - c.row);
  EXPECT_EQ(intro_->frame(), 0);
  for (int y = 0; y < H(); ++y) {
    // Rows below the starting one end one down from the source: from row 3 of 6, rows 4 and 5 show
    // source rows 3 and 4.
    EXPECT_EQ(picture_->DisplayRow(y), picture_->SourceRow(y <= c.row ? y : y - 1)) << "row " << y;
  }
  EXPECT_FALSE(intro_->Tick(c.runningAgain));
  EXPECT_EQ(intro_->frame(), c.runningAgain ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, IntroMeltWindDown,
                         ::testing::Values(MeltWindDown{8, 6, 5, false}, MeltWindDown{8, 6, 3, false},
                                           MeltWindDown{8, 6, 1, false}, MeltWindDown{8, 6, 2, true},
                                           MeltWindDown{194, 194, 100, false}, MeltWindDown{194, 194, 1, true}));

TEST_F(IntroAnimationTest, RunningAgainDuringTheFadeInFinishesItFirst) {
  RunTo(LastMelt() + 200);
  intro_->Tick(false);
  for (int tick = 0; tick < 63; ++tick) ASSERT_TRUE(intro_->Tick(true));
  EXPECT_EQ(intro_->frame(), 0);
  EXPECT_FALSE(intro_->Tick(true));
}

TEST_F(IntroAnimationTest, OneCycleLastsHPlus885TicksOnTheFullSizePicture) {
  Make(194, 194);
  struct Expected {
    int frame;
    int fade;
  };
  // IntroFade after the tick at `frame`.
  const std::vector<Expected> fades{{514, 64}, {515, 63}, {577, 1}, {578, 0}, {1014, 0}, {1015, 0}};
  int repaints = 0;
  // The cycle is 321 hold ticks, 194 melt ticks, 500 field ticks, one that ends the field and 63
  // of fade-in, together 194 + 885.
  for (int tick = 1; tick <= 194 + 885; ++tick) {
    const int frame = intro_->frame();
    const IntroParticle last = intro_->particles()[49];
    if (intro_->Tick(true)) ++repaints;
    for (const Expected& e : fades) {
      if (frame == e.frame) EXPECT_EQ(intro_->fade(), e.fade) << "after frame " << frame;
    }
    // Particle 49, the last, joins at frame 514 + 4 × 49 = 710, so the tick before must leave it
    // alone.
    if (frame == 709) EXPECT_EQ(intro_->particles()[49], last);
    if (frame == 710) EXPECT_NE(intro_->particles()[49], last);
    if (tick < 194 + 885) ASSERT_NE(intro_->frame(), 0) << "tick " << tick;
  }
  EXPECT_EQ(intro_->frame(), 0);
  // The 321 hold ticks are the ones that ask for no repaint.
  EXPECT_EQ(repaints, 194 + 564);
}

struct BadSetUp {
  int width;
  int height;
  int rows;
  bool nullRow;
};

class IntroBadSetUp : public IntroAnimationTest, public ::testing::WithParamInterface<BadSetUp> {};

TEST_P(IntroBadSetUp, IsRefused) {
  const BadSetUp c = GetParam();
  std::vector<std::uint32_t> source(64, 0);
  // The rows may share the same pixels, since the constructor has to throw before there is
  // anything to draw.
  std::vector<std::uint32_t*> rows(static_cast<std::size_t>(c.rows), source.data());
  // back() needs at least one row, so a case with nullRow set must not have rows = 0.
  if (c.nullRow) rows.back() = nullptr;
  EXPECT_THROW(IntroAnimation(c.width, c.height, source.data(), rows, *random_), std::invalid_argument);
}

// Width and height must be above 0, there must be exactly as many rows as the height, and no row
// may be null; each case breaks one of these.
INSTANTIATE_TEST_SUITE_P(Cases, IntroBadSetUp,
                         ::testing::Values(BadSetUp{0, 4, 4, false}, BadSetUp{4, 0, 0, false}, BadSetUp{4, 4, 3, false},
                                           BadSetUp{4, 4, 5, false}, BadSetUp{4, 4, 4, true}));

}  // namespace

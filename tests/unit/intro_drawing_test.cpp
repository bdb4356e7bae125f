// The drawing parts of the intro: the canvas, the particle field's colours and
// motion, and the fade pass.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "intro_test_support.h"
#include "presentation/intro_canvas.h"
#include "presentation/intro_particles.h"
#include "presentation/intro_row_passes.h"

namespace {

using namespace tavi;
using tavi::testing::IntroPicture;
using tavi::testing::ScriptedRandom;
using Pixels = std::set<std::pair<int, int>>;

// The three channels differ from one another and from the black background, so a pixel with two
// channels swapped is not counted as inked.
constexpr IntroColour kInk{1, 2, 3};

// A 10 × 8 display cleared to black, guarded on both sides of every row.
class IntroCanvasTest : public ::testing::Test {
 protected:
  IntroCanvasTest() : picture_(10, 8), rows_(picture_.DisplayRows()), canvas_(rows_, 10) { canvas_.Fill({}); }
  // Runs after every test on this fixture. A clipping slip of one or two pixels to the left or
  // right lands on a guard, which Inked cannot see because it reads only x from 0 to 9.
  void TearDown() override { EXPECT_TRUE(picture_.GuardsIntact()) << "a write landed beside the bitmap"; }

  // Compares the whole 32-bit pixel, so ink with a wrong top byte counts as missing. The result is
  // a set: it tells neither the order of the writes nor whether a pixel was written twice.
  Pixels Inked() {
    Pixels inked;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        if (picture_.Display(x, y) == kInk.ToPixel()) inked.insert({x, y});
      }
    }
    return inked;
  }

  // The order of these members matters, since they are initialised as declared: rows_ holds
  // pointers into the bitmap of picture_, and canvas_ is built from rows_.
  IntroPicture picture_;
  std::vector<std::uint32_t*> rows_;
  IntroCanvas canvas_;
};

TEST_F(IntroCanvasTest, FillPaintsEveryPixelWithTopByteZero) {
  canvas_.Fill({0x12, 0x34, 0x56});
  EXPECT_EQ(picture_.DisplayPixels(), std::vector<std::uint32_t>(80, 0x00123456u));
}

// The start point belongs to the line and the end point does not, so a line from a point to itself
// draws nothing.
struct LineCase {
  int x0, y0, x1, y1;
  Pixels expected;
};

class IntroCanvasLine : public IntroCanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(IntroCanvasLine, LeavesOutTheEndPointAndClips) {
  const LineCase& c = GetParam();
  // The direction matters where a step falls exactly on a half. From (0, 0) to (4, 2) the line
  // reaches y = 1.5 at x = 3 and still draws (3, 1); from (4, 2) back it reaches the same spot and
  // draws (3, 2).
  canvas_.Line(c.x0, c.y0, c.x1, c.y1, kInk);
  EXPECT_EQ(Inked(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IntroCanvasLine,
    ::testing::Values(LineCase{1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                      LineCase{5, 1, 1, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
                      LineCase{2, 6, 2, 2, {{2, 6}, {2, 5}, {2, 4}, {2, 3}}},
                      LineCase{0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
                      // An exact half step waits: (1, 0), not (1, 1).
                      LineCase{0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
                      LineCase{4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
                      LineCase{1, 0, 3, 5, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}}},
                      LineCase{3, 3, 3, 3, {}},
                      // Across the edges: only the part inside is drawn.
                      LineCase{-3, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}}},
                      LineCase{7, 1, 14, 1, {{7, 1}, {8, 1}, {9, 1}}},
                      LineCase{2, -2, 2, 2, {{2, 0}, {2, 1}}},
                      LineCase{4, 6, 4, 11, {{4, 6}, {4, 7}}},
                      LineCase{-5, -5, -1, 20, {}}));

// The centre may lie outside the canvas: one at (10, 8) still leaves its upper left corner at (9,
// 7), while at (20, 3) the whole square is out of reach.
struct DotCase {
  int x, y;
  Pixels expected;
};

class IntroCanvasDot : public IntroCanvasTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(IntroCanvasDot, CoversTheClippedThreeByThreeSquare) {
  const DotCase& c = GetParam();
  canvas_.Dot(c.x, c.y, kInk);
  EXPECT_EQ(Inked(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dots, IntroCanvasDot,
    ::testing::Values(DotCase{4, 4, {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}},
                      DotCase{0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
                      DotCase{9, 7, {{8, 6}, {9, 6}, {8, 7}, {9, 7}}},
                      DotCase{-1, 3, {{0, 2}, {0, 3}, {0, 4}}},
                      DotCase{10, 8, {{9, 7}}},
                      DotCase{20, 3, {}}));

// An empty expected value means the pair is not joined. From 60 down to 30 blue climbs from the
// background to 255, then green does the same down to 0, and red stays the background's. At 45
// over kDusk blue is 30 + 15 × 225 / 30 = 142.5, cut to 142; at 15 green is 20 + 15 × 235 / 30 =
// 137.5, cut to 137.
struct LinkCase {
  double distance;
  IntroColour background;
  std::optional<IntroColour> expected;
};

class IntroLinkColour : public ::testing::TestWithParam<LinkCase> {};

TEST_P(IntroLinkColour, TurnsFromBlueToCyanAndSkipsTheBackground) {
  const LinkCase& c = GetParam();
  const std::optional<IntroColour> colour = LinkColour(c.distance, c.background);
  // Has to be an ASSERT: it ends the test on a mismatch, so the next line never reads an expected
  // colour that is not there.
  ASSERT_EQ(colour.has_value(), c.expected.has_value()) << "distance " << c.distance;
  if (colour) EXPECT_EQ(colour->CanvasValue(), c.expected->CanvasValue()) << "distance " << c.distance;
}

constexpr IntroColour kDusk{10, 20, 30};
// Blue is already at its maximum, so the blue half of the ramp gives the background back and only
// green can make a link visible.
constexpr IntroColour kSky{10, 20, 255};

INSTANTIATE_TEST_SUITE_P(
    Distances, IntroLinkColour,
    ::testing::Values(LinkCase{60.5, kDusk, std::nullopt}, LinkCase{60, kDusk, std::nullopt},
                      // 0.1 × 225 / 30 truncates to nothing: the background colour again.
                      LinkCase{59.9, kDusk, std::nullopt}, LinkCase{45, kDusk, IntroColour{10, 20, 142}},
                      LinkCase{30.5, kDusk, IntroColour{10, 20, 251}}, LinkCase{30, kDusk, IntroColour{10, 20, 255}},
                      LinkCase{15, kDusk, IntroColour{10, 137, 255}}, LinkCase{0, kDusk, IntroColour{10, 255, 255}},
                      // With a blue background no pair farther than 30 apart is joined.
                      LinkCase{59, kSky, std::nullopt}, LinkCase{45, kSky, std::nullopt},
                      LinkCase{31, kSky, std::nullopt}, LinkCase{30, kSky, std::nullopt},
                      LinkCase{29, kSky, IntroColour{10, 27, 255}},
                      LinkCase{10, IntroColour{0, 255, 255}, std::nullopt}));

TEST(IntroDotColour, FollowsOneCosineAThirdOfACycleApart) {
  // At frame 0 and phase 0 green and blue are equal, because the cosine has the same value one
  // third and two thirds of a cycle on.
  struct Case {
    int frame;
    float phase;
    IntroColour expected;
  };
  const Case cases[] = {
      {0, 0.0f, {255, 63, 63}},
      {10, 1.5f, {25, 112, 245}},
      // Where the exact shifts 2.094395 and 4.18879 give other bytes than 2π/3 and 4π/3.
      {19926, 0.0f, {214, 3, 166}},
      {52084, 0.0f, {247, 107, 28}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DotColour(c.frame, c.phase).CanvasValue(), c.expected.CanvasValue()) << "frame " << c.frame;
  }
}

TEST(IntroParticleFrame, JoinsEachPairFromBothEndsThenDrawsTheDotsOverTheLines) {
  IntroPicture picture(12, 8);
  std::vector<std::uint32_t*> rows = picture.DisplayRows();
  IntroCanvas canvas(rows, 12);
  IntroParticles particles{};
  // Positions are cut to whole pixels for drawing, so this particle sits at (0, 0) and the next
  // one at (8, 4).
  particles[0] = {0.5f, 0.5f, 0, 0, 0};
  particles[1] = {8.5f, 4.5f, 0, 0, 1};
  particles[2] = {5.5f, 6.5f, 0, 0, 2};  // not yet active
  // The 1 is the index of the last active particle, not a count: particles 0 and 1 are drawn.
  // Particle 2 is within 30 pixels of both, so it would be linked as well if it took part.
  DrawParticleFrame(particles, 1, 400, IntroColour{}, canvas);

  // √80 apart: green (30 − 8.94) × 255 / 30, truncated. From (0, 0) the walk
  // takes (3, 1) and (5, 2), from (8, 4) it takes (3, 2) and (5, 3).
  const std::uint32_t line = IntroColour{0, 178, 255}.ToPixel();
  // These are the pixels of both walks that no dot covers. (3, 2) and (5, 3) come only from the
  // walk that starts at (8, 4), so they show that the pair is joined a second time.
  for (auto [x, y] : Pixels{{2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {6, 3}}) {
    EXPECT_EQ(picture.Display(x, y), line) << x << "," << y;
  }
  for (int p = 0; p < 2; ++p) {
    const int x = static_cast<int>(particles[p].x);
    const int y = static_cast<int>(particles[p].y);
    // The lines cross the dots at (1, 1) and (7, 3), two of the corners sampled here, so finding
    // the dot colour there proves that the dots are drawn last.
    for (auto [dx, dy] : Pixels{{-1, -1}, {0, 0}, {1, 1}, {1, -1}}) {
      // The dot at (0, 0) loses its upper and left parts to the edge. No check is needed on the
      // far sides, as the other dot ends at (9, 5) in a 12 × 8 picture.
      if (x + dx < 0 || y + dy < 0) continue;
      EXPECT_EQ(picture.Display(x + dx, y + dy), DotColour(400, particles[p].phase).ToPixel()) << "dot " << p;
    }
  }
  EXPECT_EQ(picture.Display(5, 6), 0u) << "particle 2 takes no part";
  // The picture starts out with no black pixel in it, so black here means that the frame paints
  // the background itself.
  EXPECT_EQ(picture.Display(11, 0), 0u);
  EXPECT_TRUE(picture.GuardsIntact());
}

struct MoveCase {
  float position, velocity;
  float movedPosition, movedVelocity;
};

class IntroParticleMove : public ::testing::TestWithParam<MoveCase> {};

// The field is 10 pixels long on the axis under test and 100 on the other.
TEST_P(IntroParticleMove, ReflectsOffTheFarEdgeOnBothAxes) {
  const MoveCase& c = GetParam();
  // Each case runs once per axis with the other axis at rest. The unequal field lengths expose a
  // mix-up of width and height.
  IntroParticle alongX{c.position, 4, c.velocity, 0, 0};
  MoveParticle(alongX, 10, 100);
  EXPECT_EQ(alongX.x, c.movedPosition);
  EXPECT_EQ(alongX.vx, c.movedVelocity);
  EXPECT_EQ(alongX.y, 4);

  IntroParticle alongY{4, c.position, 0, c.velocity, 0};
  MoveParticle(alongY, 100, 10);
  EXPECT_EQ(alongY.y, c.movedPosition);
  EXPECT_EQ(alongY.vy, c.movedVelocity);
  EXPECT_EQ(alongY.x, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, IntroParticleMove,
    ::testing::Values(MoveCase{9.0f, 1.5f, 7.5f, -1.5f},   // to W + 0.5: back to W − 2.5
                      MoveCase{9.0f, 1.0f, 8.0f, -1.0f},   // exactly W counts as out
                      MoveCase{8.5f, 1.0f, 9.5f, 1.0f},    // inside
                      MoveCase{0.5f, -1.0f, 0.5f, 1.0f},   // to −0.5: back to 0.5
                      MoveCase{1.5f, -1.5f, 0.0f, -1.5f},  // exactly 0 is inside
                      // A sum that rounds up to W when stored as a float is past the edge.
                      MoveCase{std::nextafter(10.0f, 0.0f), 6e-7f, 8.0f, -6e-7f}));

TEST(IntroScatter, DrawsFiveNumbersPerParticleInFieldOrder) {
  std::vector<double> draws;
  // Every draw is a different multiple of 1/256, which a double holds exactly, so each field shows
  // which draw it came from.
  for (int i = 0; i < 250; ++i) draws.push_back(i / 256.0);
  ScriptedRandom random(draws);
  IntroParticles particles{};
  ScatterParticles(particles, random, 11, 9);
  // The scripted source starts over when it runs out, so only this count reveals a draw too many.
  EXPECT_EQ(random.draws(), 250u);
  for (int p : {0, 1, 49}) {
    // Particle p uses draws 5p to 5p + 4. For p = 1, x is 5/256 × 10 and vx is 7/256 × 3 − 1.5.
    // Positions scale by the field size less one, and velocities start at −1.5 and stay below 1.5.
    const double base = 5 * p / 256.0;
    const IntroParticle& particle = particles[p];
    EXPECT_EQ(particle.x, static_cast<float>(base * 10)) << p;
    EXPECT_EQ(particle.y, static_cast<float>((base + 1 / 256.0) * 8)) << p;
    EXPECT_EQ(particle.vx, static_cast<float>((base + 2 / 256.0) * 3 - 1.5)) << p;
    EXPECT_EQ(particle.vy, static_cast<float>((base + 3 / 256.0) * 3 - 1.5)) << p;
    EXPECT_EQ(particle.phase, static_cast<float>((base + 4 / 256.0) * 2 * std::numbers::pi)) << p;
  }
}

TEST(IntroFadePass, TruncatesTowardZeroAndKeepsTheTopByte) {
  // Source (red 0, green 100, blue 255) over a background (200, 100, 0).
  const std::uint32_t source = 0x7F0064FF;
  const std::uint32_t* sourceRows[] = {&source};
  std::uint32_t display = 0;
  std::uint32_t* displayRows[] = {&display};
  const IntroRows rows{sourceRows, displayRows, 1};
  struct Case {
    int step;
    std::uint32_t expected;
  };
  // Red: 200 − 200 × step / 64 with the quotient truncated toward zero, not floored.
  for (const Case& c : {Case{0, 0x7FC86400}, Case{1, 0x7FC56403}, Case{32, 0x7F64647F}, Case{63, 0x7F0464FB}}) {
    FadeFromBackground(rows, {200, 100, 0}, c.step);
    EXPECT_EQ(display, c.expected) << "step " << c.step;
  }
}

}  // namespace

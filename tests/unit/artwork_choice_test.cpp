#include "presentation/artwork_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace tavi;

// Hands out the given numbers in order and counts how many were taken.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double NextUnit() override { return values_.at(taken_++); }
  std::size_t taken() const { return taken_; }

 private:
  std::vector<double> values_;
  std::size_t taken_ = 0;
};

struct DrawCase {
  double first, second;
  const wchar_t* mascot;
  const wchar_t* frog;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.first << " then " << c.second; }

class ArtworkDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ArtworkDraws, MascotIsDrawnFirstThenTheFrog) {
  const DrawCase& c = GetParam();
  ScriptedRandom random({c.first, c.second, 0.99});
  const ArtworkChoice choice = ChooseArtwork(random);
  EXPECT_EQ(choice.MascotResource(), c.mascot);
  EXPECT_EQ(choice.FrogResource(), c.frog);
  EXPECT_EQ(random.taken(), 2u) << "exactly two numbers are drawn";
}

// The first number always decides the mascot, the second the frog; each
// border value lands in the range it opens.
INSTANTIATE_TEST_SUITE_P(Cases, ArtworkDraws,
                         ::testing::Values(DrawCase{0.0, 0.0, L"DRAVO1", L"KBA1"},
                                           DrawCase{0.25, 0.49, L"DRAVO2", L"KBA1"},
                                           DrawCase{0.5, 0.5, L"DRAVO3", L"KBA2"},
                                           DrawCase{0.999, 0.1, L"DRAVO4", L"KBA1"},
                                           DrawCase{0.1, 0.999, L"DRAVO1", L"KBA2"}));

TEST(ArtworkChoice, OverManyStartsEveryPairingComesUpAboutEquallyOften) {
  // 4,000 draws give 500 per pairing on average; a count 25 % off is about six
  // standard deviations away, so a fair choice never fails this, while a
  // skewed one (a frog tied to the mascot, a picture never drawn) always does.
  constexpr int kDraws = 4000;
  constexpr double kMean = static_cast<double>(kDraws) / (kMascotCount * kFrogCount);
  ClockSeededRandom random;
  std::map<std::pair<int, int>, int> counts;
  for (int i = 0; i < kDraws; ++i) {
    const ArtworkChoice choice = ChooseArtwork(random);
    ASSERT_GE(choice.mascot, 0);
    ASSERT_LT(choice.mascot, kMascotCount);
    ASSERT_GE(choice.frog, 0);
    ASSERT_LT(choice.frog, kFrogCount);
    ++counts[{choice.mascot, choice.frog}];
  }
  for (int m = 0; m < kMascotCount; ++m)
    for (int f = 0; f < kFrogCount; ++f) {
      const int count = counts[{m, f}];
      EXPECT_GT(count, 0.75 * kMean) << "mascot " << m << ", frog " << f;
      EXPECT_LT(count, 1.25 * kMean) << "mascot " << m << ", frog " << f;
    }
}

}  // namespace

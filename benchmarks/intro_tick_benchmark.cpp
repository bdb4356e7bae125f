// One intro tick of each phase at the program's picture size, 194 × 194.
// Each benchmark brings the animation to its phase outside the timing and
// measures the ticks of that phase, going back to its start when it ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "presentation/intro_animation.h"

namespace {

using namespace tavi;

constexpr int kSize = 194;
constexpr int kLastMelt = kSize + 320;

class RepeatingRandom final : public RandomSource {
 public:
  explicit RepeatingRandom(std::vector<double> values) : values_(std::move(values)) {}
  double NextUnit() override { return values_[next_++ % values_.size()]; }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

struct Rig {
  explicit Rig(std::vector<double> draws) : draws(std::move(draws)) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        source.push_back(0xFF000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8 |
                         static_cast<std::uint32_t>((x * y) & 0xFF));
      }
    }
    for (int y = 0; y < kSize; ++y) rows.push_back(display.data() + static_cast<std::size_t>(y) * kSize);
    Restart();
  }

  // A new animation on a display showing the picture, as the program starts one.
  void Restart() {
    display = source;
    random = std::make_unique<RepeatingRandom>(draws);
    intro = std::make_unique<IntroAnimation>(kSize, kSize, source.data(), rows, *random);
  }

  void PlayTo(int frame) {
    while (intro->frame() != frame) intro->Tick(true);
  }

  std::vector<double> draws;
  std::vector<std::uint32_t> source;
  std::vector<std::uint32_t> display = std::vector<std::uint32_t>(kSize * kSize);
  std::vector<std::uint32_t*> rows;
  std::unique_ptr<RepeatingRandom> random;
  std::unique_ptr<IntroAnimation> intro;
};

using Enter = std::function<void(Rig&)>;  // brings the animation to the start of a phase
using InPhase = std::function<bool(int frame)>;

void TickThroughPhase(benchmark::State& state, std::vector<double> draws, const Enter& enter,
                      const InPhase& inPhase, bool running) {
  Rig rig(std::move(draws));
  enter(rig);
  for (auto _ : state) {
    if (!inPhase(rig.intro->frame())) {
      state.PauseTiming();
      enter(rig);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(rig.intro->Tick(running));
    benchmark::ClobberMemory();
  }
}

const std::vector<double> kScattered{0.1, 0.9, 0.35, 0.6, 0.2, 0.75, 0.45, 0.05, 0.8, 0.3, 0.55};

void Hold(benchmark::State& state) {
  // Clearing IntroRunning in the hold puts the counter back to 0 at once.
  TickThroughPhase(
      state, kScattered, [](Rig& rig) { rig.intro->Tick(false); }, [](int f) { return f >= 0 && f < 320; },
      true);
}

void Melt(benchmark::State& state) {
  TickThroughPhase(
      state, kScattered,
      [](Rig& rig) {
        rig.Restart();
        rig.PlayTo(321);
      },
      [](int f) { return f >= 321 && f <= kLastMelt; }, true);
}

void FadeIn(benchmark::State& state) {
  TickThroughPhase(
      state, kScattered,
      [](Rig& rig) {
        rig.Restart();
        rig.PlayTo(kLastMelt);
        rig.intro->Tick(false);
      },
      [](int f) { return f >= -64 && f < 0; }, true);
}

void Unmelt(benchmark::State& state) {
  TickThroughPhase(
      state, kScattered,
      [](Rig& rig) {
        // Wound down one tick before the melt ends: the longest unmelt, from row 1.
        rig.Restart();
        rig.PlayTo(kLastMelt - 1);
        rig.intro->Tick(false);
      },
      [](int f) { return f <= -1001; }, false);
}

// All 50 particles standing still on a circle 59 pixels across: every pair is
// joined, by lines up to 59 pixels long, once the background is black.
std::vector<double> CircleOfStillParticles() {
  std::vector<double> draws;
  const double centre = kSize / 2.0;
  for (int p = 0; p < kIntroParticleCount; ++p) {
    const double angle = 2 * std::numbers::pi * p / kIntroParticleCount;
    draws.push_back((centre + 29.5 * std::cos(angle)) / (kSize - 1));
    draws.push_back((centre + 29.5 * std::sin(angle)) / (kSize - 1));
    draws.push_back(0.5);  // vx 0
    draws.push_back(0.5);  // vy 0
    draws.push_back(p / 50.0);
  }
  return draws;
}

void FullField(benchmark::State& state) {
  constexpr int kAllActive = kLastMelt + 4 * (kIntroParticleCount - 1);
  const Enter enter = [](Rig& rig) {
    rig.Restart();
    rig.PlayTo(kAllActive);
  };
  {
    Rig check(CircleOfStillParticles());
    enter(check);
    int lines = 0;
    for (const IntroParticle& a : check.intro->particles()) {
      for (const IntroParticle& b : check.intro->particles()) {
        if (&a != &b && LinkColour(std::hypot(a.x - b.x, a.y - b.y), IntroColour{})) ++lines;
      }
    }
    state.counters["lines"] = lines;
  }
  TickThroughPhase(
      state, CircleOfStillParticles(), enter, [](int f) { return f >= kAllActive && f <= kLastMelt + 500; }, true);
}

BENCHMARK(Hold);
BENCHMARK(Melt);
BENCHMARK(FadeIn);
BENCHMARK(Unmelt);
BENCHMARK(FullField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

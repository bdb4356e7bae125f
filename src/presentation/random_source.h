#pragma once
// The random numbers behind the artwork choice and the intro's particles.
// Code that draws numbers takes the interface, so tests can fix the sequence.
#include <chrono>
#include <cstdint>
#include <random>

namespace tavi {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number r with 0 <= r < 1.
  virtual double NextUnit() = 0;
  // A whole number from 0 to n - 1, each equally likely (n > 0).
  int NextBelow(int n) {
    const int value = static_cast<int>(NextUnit() * n);
    return value < n ? value : n - 1;
  }
};

// Seeded from the clock, so the pictures and particles differ from run to run.
class ClockSeededRandom final : public RandomSource {
 public:
  ClockSeededRandom()
      : engine_(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}
  double NextUnit() override {
    // The top 53 bits give every double in [0, 1) on a 2^-53 grid; never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tavi

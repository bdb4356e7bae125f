#pragma once
// The mascot's endless intro cycle, one tick per 30 ms: the picture holds,
// melts into streaks from the bottom up, gives way to a field of bouncing
// dots on a background that darkens to black, and fades back in. Without
// IntroRunning it winds down to the resting picture and stays still.
//
// Pixels are 32 bits, bytes blue, green, red and a fourth byte that is copied
// but never computed: as a std::uint32_t on little-endian, 0xXXRRGGBB (the
// layout of a 32-bit top-down Windows DIB).
//
// The window makes the engine once the pictures exist; until then there is
// nothing to tick.
#include <cstdint>
#include <vector>

#include "presentation/intro_particles.h"
#include "presentation/intro_row_passes.h"
#include "presentation/random_source.h"

namespace tavi {

class IntroAnimation {
 public:
  // `source`: width*height pixels, top row first, copied by the constructor.
  // `displayRows`: `height` pointers, top row first, each to at least `width`
  // pixels of the caller's display bitmap, which the caller has already filled
  // with the same picture. The engine writes the display through these alone.
  // `random` must outlive the engine. Throws std::invalid_argument when the
  // sizes or pointers do not fit together.
  IntroAnimation(int width, int height, const std::uint32_t* source, std::vector<std::uint32_t*> displayRows,
                 RandomSource& random);

  // The row tables point into the engine's own copy of the picture.
  IntroAnimation(const IntroAnimation&) = delete;
  IntroAnimation& operator=(const IntroAnimation&) = delete;

  // One tick of 30 ms. `running` is the IntroRunning flag (false: wind down
  // and stay still). Returns true when the display must be repainted now.
  bool Tick(bool running);

  // IntroFrame: 0 to 320 hold, then the melt, the field and its end; −64 to
  // −1 the fade-in; −1001 and below the unmelt.
  int frame() const { return frame_; }
  // IntroFade: the background's brightness in 64ths.
  int fade() const { return fade_; }
  const IntroParticles& particles() const { return particles_; }

 private:
  bool TickForward(IntroColour background);
  void WindDown();
  void ParticleFrame(IntroColour background);
  int LastMeltFrame() const;
  IntroRows Rows() const { return {sourceRows_, displayRows_, width_}; }

  int width_;
  int height_;
  std::vector<std::uint32_t> source_;
  std::vector<const std::uint32_t*> sourceRows_;
  std::vector<std::uint32_t*> displayRows_;
  RandomSource* random_;

  int frame_ = 0;
  int fade_ = 64;
  IntroParticles particles_{};
};

}  // namespace tavi

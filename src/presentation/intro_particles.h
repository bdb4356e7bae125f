#pragma once
// The particle field of the intro: drifting dots that bounce off the edges,
// joined by lines that turn from blue to cyan as the dots come closer.
#include <array>
#include <optional>

#include "presentation/intro_canvas.h"
#include "presentation/intro_colour.h"
#include "presentation/random_source.h"

namespace tavi {

// Stored in 32-bit floats; every computation on them is done in double and
// rounded only when stored back, so the drift matches single-precision storage.
struct IntroParticle {
  float x = 0;  // position in display pixels, origin top left
  float y = 0;
  float vx = 0;  // pixels per tick
  float vy = 0;
  float phase = 0;  // radians, offsets the dot's colour cycle

  friend bool operator==(const IntroParticle&, const IntroParticle&) = default;
};

inline constexpr int kIntroParticleCount = 50;
using IntroParticles = std::array<IntroParticle, kIntroParticleCount>;

// Gives every particle a random start, particle 0 first, drawing five numbers
// per particle in the order x, y, vx, vy, phase.
void ScatterParticles(IntroParticles& particles, RandomSource& random, int width, int height);

// The colour of the line between two dots `distance` pixels apart, or none
// when they are too far apart or the colour would not differ from `background`.
std::optional<IntroColour> LinkColour(double distance, IntroColour background);

// A dot's colour on frame `frame`: red, green and blue follow one cosine a
// third of a cycle apart.
IntroColour DotColour(int frame, float phase);

// One tick of motion; a particle that leaves the bitmap is mirrored back in
// and its velocity along that axis reversed.
void MoveParticle(IntroParticle& particle, int width, int height);

// One frame of the field on frame counter `frame`, with particles 0 to
// `lastActive` taking part: clears to `background`, draws the lines between
// every ordered pair, then each dot followed by its move.
void DrawParticleFrame(IntroParticles& particles, int lastActive, int frame, IntroColour background,
                       IntroCanvas& canvas);

}  // namespace tavi

#include "presentation/intro_particles.h"

#include <cmath>
#include <numbers>

namespace tavi {

namespace {

constexpr double kFarthestLink = 60;
constexpr double kNearLink = 30;
constexpr double kSpeedRange = 3;
constexpr double kSpeedOffset = 1.5;
constexpr double kColourCycleRate = 0.1;
constexpr double kColourSwing = 127.99;
// Near a third and two thirds of a cycle, but these exact values shape the colours.
constexpr double kGreenShift = 2.094395;
constexpr double kBlueShift = 4.18879;

// Truncates toward zero, as every conversion to a whole number in the field does.
int Truncate(double value) { return static_cast<int>(value); }

std::uint8_t ColourByte(double angle) {
  return static_cast<std::uint8_t>(Truncate(kColourSwing * std::cos(angle) + kColourSwing));
}

// Moves one coordinate. The sum is stored before it is tested, as the field is
// a float: a sum that rounds up to the edge counts as past it.
void MoveAxis(float& position, float& velocity, int size) {
  position = static_cast<float>(static_cast<double>(position) + velocity);
  if (position < 0) {
    position = -position;
    velocity = -velocity;
  } else if (position >= size) {
    position = static_cast<float>(2.0 * (size - 1) - position);
    velocity = -velocity;
  }
}

}  // namespace

void ScatterParticles(IntroParticles& particles, RandomSource& random, int width, int height) {
  for (IntroParticle& particle : particles) {
    particle.x = static_cast<float>(random.NextUnit() * (width - 1));
    particle.y = static_cast<float>(random.NextUnit() * (height - 1));
    particle.vx = static_cast<float>(random.NextUnit() * kSpeedRange - kSpeedOffset);
    particle.vy = static_cast<float>(random.NextUnit() * kSpeedRange - kSpeedOffset);
    particle.phase = static_cast<float>(random.NextUnit() * 2 * std::numbers::pi);
  }
}

std::optional<IntroColour> LinkColour(double distance, IntroColour background) {
  if (distance > kFarthestLink) return std::nullopt;
  IntroColour colour = background;
  if (distance > kNearLink) {
    colour.blue = static_cast<std::uint8_t>(
        background.blue + Truncate((kFarthestLink - distance) * (255 - background.blue) / kNearLink));
  } else {
    colour.green = static_cast<std::uint8_t>(
        background.green + Truncate((kNearLink - distance) * (255 - background.green) / kNearLink));
    colour.blue = 255;
  }
  if (colour == background) return std::nullopt;
  return colour;
}

IntroColour DotColour(int frame, float phase) {
  const double t = kColourCycleRate * frame + phase;
  return {ColourByte(t), ColourByte(t + kGreenShift), ColourByte(t + kBlueShift)};
}

void MoveParticle(IntroParticle& particle, int width, int height) {
  MoveAxis(particle.x, particle.vx, width);
  MoveAxis(particle.y, particle.vy, height);
}

void DrawParticleFrame(IntroParticles& particles, int lastActive, int frame, IntroColour background,
                       IntroCanvas& canvas) {
  canvas.Fill(background);
  // Every pair twice, once from each end: the two walks need not cover the
  // same pixels, and both belong to the picture.
  for (int i = 0; i <= lastActive; ++i) {
    const IntroParticle& from = particles[i];
    for (int j = 0; j <= lastActive; ++j) {
      if (i == j) continue;
      const IntroParticle& to = particles[j];
      const double dx = static_cast<double>(from.x) - to.x;
      const double dy = static_cast<double>(from.y) - to.y;
      const std::optional<IntroColour> colour = LinkColour(std::sqrt(dx * dx + dy * dy), background);
      if (!colour) continue;
      canvas.Line(Truncate(from.x), Truncate(from.y), Truncate(to.x), Truncate(to.y), *colour);
    }
  }
  for (int k = 0; k <= lastActive; ++k) {
    IntroParticle& particle = particles[k];
    canvas.Dot(Truncate(particle.x), Truncate(particle.y), DotColour(frame, particle.phase));
    MoveParticle(particle, canvas.width(), canvas.height());
  }
}

}  // namespace tavi

#include "presentation/intro_animation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tavi {

namespace {

constexpr int kLastHoldFrame = 320;
constexpr int kFieldTicks = 500;
constexpr int kFadeInStart = -64;  // frame of the fade-in's plain background
constexpr int kFullBrightness = 64;
// The unmelt of row k runs on frame k − 1000 − H, so the bottom row's is −1001
// and the counter passes −1000 back to 0.
constexpr int kUnmeltBase = -1000;
// Melt frame F and unmelt frame −680 − F work on the same row.
constexpr int kUnmeltMirror = -680;
constexpr int kTicksPerJoin = 4;

}  // namespace

IntroAnimation::IntroAnimation(int width, int height, const std::uint32_t* source,
                               std::vector<std::uint32_t*> displayRows, RandomSource& random)
    : width_(width), height_(height), displayRows_(std::move(displayRows)), random_(&random) {
  if (width < 1 || height < 1 || source == nullptr) throw std::invalid_argument("intro picture is empty");
  if (displayRows_.size() != static_cast<std::size_t>(height) ||
      std::find(displayRows_.begin(), displayRows_.end(), nullptr) != displayRows_.end()) {
    throw std::invalid_argument("intro display rows do not match the picture's height");
  }
  source_.assign(source, source + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  sourceRows_.reserve(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) sourceRows_.push_back(source_.data() + static_cast<std::size_t>(y) * width);
}

int IntroAnimation::LastMeltFrame() const { return height_ + kLastHoldFrame; }

bool IntroAnimation::Tick(bool running) {
  const int lastMelt = LastMeltFrame();
  if (frame_ > lastMelt) fade_ = std::max(0, kFullBrightness - (frame_ - lastMelt));
  const IntroColour background = IntroColour::FromPixel(sourceRows_[0][0]).Dimmed(fade_);

  if (running && frame_ >= 0) return TickForward(background);
  if (frame_ > 0) WindDown();
  if (frame_ >= 0) return false;  // idle

  if (frame_ <= kUnmeltBase) {
    FillBelowRow(Rows(), frame_ - kUnmeltBase + height_);
  } else {
    FadeFromBackground(Rows(), background, frame_ - kFadeInStart);
  }
  ++frame_;
  if (frame_ == kUnmeltBase) frame_ = 0;
  return true;
}

bool IntroAnimation::TickForward(IntroColour background) {
  const int lastMelt = LastMeltFrame();
  if (frame_ <= kLastHoldFrame) {
    ++frame_;
    return false;
  }
  if (frame_ <= lastMelt) {
    // The first melt row is the bottom one, which has nothing below it.
    FillBelowRow(Rows(), lastMelt - frame_);
  } else if (frame_ <= lastMelt + kFieldTicks) {
    ParticleFrame(background);
  } else {
    // Nothing is drawn here, and the fade-in starts one step in: the frame of
    // plain background is skipped after a full field.
    frame_ = kFadeInStart;
  }
  ++frame_;
  return true;
}

void IntroAnimation::WindDown() {
  const int lastMelt = LastMeltFrame();
  if (frame_ <= kLastHoldFrame) {
    frame_ = 0;
  } else if (frame_ < lastMelt) {
    frame_ = kUnmeltMirror - frame_;  // the unmelt starts at the row the melt reached
  } else {
    frame_ = kFadeInStart;
  }
}

void IntroAnimation::ParticleFrame(IntroColour background) {
  const int fieldTick = frame_ - LastMeltFrame();
  if (fieldTick == 1) ScatterParticles(particles_, *random_, width_, height_);
  const int lastActive = std::min(fieldTick / kTicksPerJoin, kIntroParticleCount - 1);
  IntroCanvas canvas(displayRows_, width_);
  DrawParticleFrame(particles_, lastActive, frame_, background, canvas);
}

}  // namespace tavi

#pragma once
// The intro on the window: a display bitmap the animation draws into, shown by
// a picture box, and the timer tick that advances it and repaints at once.
#include <memory>

namespace tavi {
class IntroAnimation;
class RandomSource;
struct Picture;
}  // namespace tavi

namespace tavi::ui {

class PictureBox;

class IntroView {
 public:
  IntroView();
  IntroView(const IntroView&) = delete;
  IntroView& operator=(const IntroView&) = delete;
  ~IntroView();

  // Makes the display bitmap the size of `box`'s client area, starting as the
  // top left of `mascot`, and hands it to the box, which owns it from then on.
  // The box must outlive the view's ticks; Release() before it goes.
  void SetUp(PictureBox& box, const Picture& mascot, RandomSource& random);
  // Drops the animation; the box keeps showing the last picture.
  void Release();

  // One step of the animation; nothing before SetUp (start-up ended before
  // the pictures were made).
  void Tick();
  // While false, the animation winds down to the resting mascot.
  bool running() const { return running_; }
  void set_running(bool running) { running_ = running; }

  // Wound down to the resting mascot (or no animation at all): further ticks
  // change nothing until it runs again.
  bool at_rest() const;

  // The running animation; null until the pictures exist.
  const IntroAnimation* animation() const { return animation_.get(); }

 private:
  PictureBox* box_ = nullptr;
  std::unique_ptr<IntroAnimation> animation_;
  bool running_ = true;
};

}  // namespace tavi::ui

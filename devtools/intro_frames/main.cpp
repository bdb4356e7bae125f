// tavi_intro_frames: plays the intro animation on a picture and writes the
// repainted frames as PNG files, to look at the animation without the program.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "frame_options.h"
#include "png_files.h"
#include "presentation/intro_animation.h"

namespace {

using namespace tavi;
using namespace tavi::intro_frames;

// The same numbers for the same seed, so a frame sequence can be made again.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  // The shift keeps the top 53 bits, as many as a double holds exactly, so the result lies in [0,
  // 1): the largest is (2^53 - 1) / 2^53, with no rounding up to 1.
  double NextUnit() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

std::filesystem::path FrameFile(const std::filesystem::path& folder, int tick) {
  char name[32];
  std::snprintf(name, sizeof name, "tick_%05d.png", tick);
  return folder / name;
}

int Render(const FrameOptions& options) {
  PixelPicture display = ReadPng(options.picture);
  std::vector<std::uint32_t*> rows;
  for (int y = 0; y < display.height; ++y) {
    // The rows point into display's own pixels, so what the animation draws through them is what
    // WritePng saves. Resizing that vector while intro exists would leave them dangling.
    rows.push_back(display.pixels.data() + static_cast<std::size_t>(y) * display.width);
  }
  // A copy taken before the first tick keeps the untouched picture apart from the pixels drawn
  // over.
  const std::vector<std::uint32_t> source = display.pixels;
  SeededRandom random(options.seed);
  IntroAnimation intro(display.width, display.height, source.data(), std::move(rows), random);

  std::filesystem::create_directories(options.outputFolder);
  const int ticks = options.ticks.value_or(display.height + 885);
  bool running = true;
  int repaints = 0;
  int written = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    // The flip comes before the tick, so a toggle at 0 makes the first Tick see false.
    if (options.toggles.contains(tick)) running = !running;
    if (!intro.Tick(running)) continue;
    // Counts repaints, not ticks: with --every 3, repaints 0, 3 and 6 are written, each under its
    // own tick number.
    if (repaints++ % options.every != 0) continue;
    WritePng(FrameFile(options.outputFolder, tick), display);
    ++written;
  }
  std::printf("%d ticks, %d repainted, %d frames written to %s; IntroFrame %d, IntroFade %d\n", ticks, repaints,
              written, options.outputFolder.string().c_str(), intro.frame(), intro.fade());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help is recognised only as the first argument.
    if (arguments.empty() || arguments[0] == "--help") {
      std::fputs(kUsage, arguments.empty() ? stderr : stdout);
      return arguments.empty() ? 2 : 0;
    }
    return Render(ParseFrameOptions(arguments));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "tavi_intro_frames: %s\n%s", error.what(), kUsage);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavi_intro_frames: %s\n", error.what());
    return 1;
  }
}

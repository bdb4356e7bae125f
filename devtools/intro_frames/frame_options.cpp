/*
 * Turns the command line, read as pairs of option and value, into a FrameOptions, and holds the
 * usage text. ParseFrameOptions walks the pairs, sending single numbers through ParseNumber and
 * the toggle list through ParseToggles, which parses its items with ParseNumber too. Bad input
 * leaves as std::invalid_argument, which main answers with the message, kUsage and exit code 2.
 */
#include "frame_options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace tavi::intro_frames {

const char* const kUsage =
    "usage: tavi_intro_frames --picture FILE.png --out FOLDER [--seed N] [--ticks N]\n"
    "                         [--toggle T[,T...]] [--every N]\n"
    "  Plays the intro on the picture and writes each repainted tick as\n"
    "  FOLDER/tick_NNNNN.png (NNNNN counts ticks from 0).\n"
    "  --seed N      seeds the particles' random numbers (default 1)\n"
    "  --ticks N     ticks to play (default: one cycle, the picture's height + 885)\n"
    "  --toggle T,.. IntroRunning flips before each of these ticks; it starts set\n"
    "  --every N     writes only every n-th repainted tick (default 1)\n";

namespace {

template <typename Number>
Number ParseNumber(std::string_view text, std::string_view option, Number least) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so "12x" parses as 12 and only the
  // end check rejects it. Empty text and a value too large for Number come back as an error.
  if (error != std::errc{} || end != text.data() + text.size() || value < least) {
    throw std::invalid_argument(std::string(option) + " takes a whole number of at least " +
                                std::to_string(least) + ", not '" + std::string(text) + "'");
  }
  return value;
}

std::set<int> ParseToggles(std::string_view text) {
  std::set<int> toggles;
  while (true) {
    const std::size_t comma = text.find(',');
    // At the last item comma is npos, so substr takes the rest. An empty item, as in "3,,5",
    // throws.
    const int tick = ParseNumber<int>(text.substr(0, comma), "--toggle", 0);
    // Two flips before the same tick cancel out.
    if (!toggles.insert(tick).second) toggles.erase(tick);
    if (comma == std::string_view::npos) return toggles;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

FrameOptions ParseFrameOptions(const std::vector<std::string>& arguments) {
  FrameOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Checked before the name, so an unknown option in last place is reported as lacking a value.
    if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--picture") {
      options.picture = value;
    } else if (option == "--out") {
      options.outputFolder = value;
    } else if (option == "--seed") {
      options.seed = ParseNumber<std::uint64_t>(value, option, 0);
    } else if (option == "--ticks") {
      options.ticks = ParseNumber<int>(value, option, 0);
    } else if (option == "--toggle") {
      options.toggles = ParseToggles(value);
    } else if (option == "--every") {
      // At least 1, because Render takes a remainder by it.
      options.every = ParseNumber<int>(value, option, 1);
    } else {
      throw std::invalid_argument("unknown option '" + option + "'");
    }
  }
  // An empty value given for the option ends here too.
  if (options.picture.empty()) throw std::invalid_argument("--picture is missing");
  if (options.outputFolder.empty()) throw std::invalid_argument("--out is missing");
  return options;
}

}  // namespace tavi::intro_frames

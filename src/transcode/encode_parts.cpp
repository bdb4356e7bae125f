#include "transcode/encode_parts.h"

#include <cmath>
#include <cstdio>

#include "base/utf8_text.h"
#include "transcode/fade_filter.h"

namespace tavi {

namespace {

// The encoder lists times to the microsecond; a part boundary may sit a
// frame's length off the whole minute where the frame rate does not divide it.
constexpr double kBoundarySlackSeconds = 0.1;

}  // namespace

bool EncodesInParts(std::optional<double> durationSeconds) {
  return durationSeconds && *durationSeconds > static_cast<double>(kPartSeconds);
}

std::vector<EncodedPart> ParsePartList(std::string_view text) {
  std::vector<EncodedPart> parts;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) break;  // still being written
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) break;
    const auto start = ParseStrictFloat(DecodeUtf8(line.substr(first + 1, second - first - 1)));
    const auto end = ParseStrictFloat(DecodeUtf8(line.substr(second + 1)));
    if (!start || !end || first == 0) break;
    parts.push_back({DecodeUtf8(line.substr(0, first)), *start, *end});
  }
  return parts;
}

std::wstring PartFileName(std::size_t number) {
  wchar_t name[32];
  std::swprintf(name, 32, L"part%05zu.mp4", number);
  return name;
}

ResumePoint ChooseResumePoint(const std::vector<EncodedPart>& listed,
                              const std::function<bool(const std::wstring&)>& isWhole) {
  ResumePoint point;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const EncodedPart& part = listed[i];
    const double start = static_cast<double>(i) * kPartSeconds;
    const bool inOrder = part.Name == PartFileName(i) && std::fabs(part.Start - start) <= kBoundarySlackSeconds;
    // Only a whole minute lets the next run start on a minute; the file's
    // last part is shorter, and an encode that listed it had nothing left.
    const bool wholeMinute = std::fabs(part.End - (start + kPartSeconds)) <= kBoundarySlackSeconds;
    if (!inOrder || !wholeMinute || !isWhole(part.Name)) break;
    point.KeptParts = i + 1;
    point.StartSecond = static_cast<long long>(point.KeptParts) * kPartSeconds;
  }
  return point;
}

std::string JoinListText(std::size_t parts, JoinedStreams streams) {
  // Each part a whole minute but the last; "inpoint 0" keeps a part's
  // timestamps as the encoder wrote them, sound that starts before the cut
  // included, where the part's own start time would shift them.
  std::string text = "ffconcat version 1.0\n";
  // The parts' video alone is their first track.
  if (streams == JoinedStreams::kVideoOnly) text += "stream\nexact_stream_id 1\n";
  for (std::size_t i = 0; i < parts; ++i) {
    text += "file '" + EncodeUtf8(PartFileName(i)) + "'\ninpoint 0\n";
    if (i + 1 < parts) text += "duration " + std::to_string(kPartSeconds) + "\n";
  }
  return text;
}

}  // namespace tavi

#pragma once
// A long file is encoded in parts of a minute each, so that an encode cut
// off by a crash, a kill or a power cut goes on from its last whole part and
// loses at most a minute of work. The parts are joined into one ordinary
// file at the end.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

inline constexpr long long kPartSeconds = 60;

// Whether a file of this duration is encoded in parts: one that fits in a
// single part gains nothing from them and would only pay for the join.
bool EncodesInParts(std::optional<double> durationSeconds);

// A part as the encoder lists it once it is whole: its file name (in the job
// folder) and the span of the file it holds, in seconds.
struct EncodedPart {
  std::wstring Name;
  double Start = 0;
  double End = 0;
};

// The encoder's list of whole parts ("name,start,end" lines); a line cut
// short or not in that form ends the list.
std::vector<EncodedPart> ParsePartList(std::string_view text);

// The file name of part `number` (from 0).
std::wstring PartFileName(std::size_t number);

// Where an interrupted encode goes on: the parts kept (the first `KeptParts`
// of the list) and the second the next run starts at.
struct ResumePoint {
  std::size_t KeptParts = 0;
  long long StartSecond = 0;
};

// Keeps the longest run of listed parts, from the first, that are in order,
// each a whole minute of the file where a minute is left, and whole by
// `isWhole` (the part's file name): an encode goes on after the last of them.
ResumePoint ChooseResumePoint(const std::vector<EncodedPart>& listed,
                              const std::function<bool(const std::wstring&)>& isWhole);

// Which streams of the parts a join takes: all of them when one encode made
// every part, since its sound runs on unbroken across the cuts; only the
// video when the parts come from several encodes, each of whose sound begins
// with its own priming.
enum class JoinedStreams { kAll, kVideoOnly };

// The concat list that joins the first `parts` parts, names relative to the
// list's own folder.
std::string JoinListText(std::size_t parts, JoinedStreams streams);

}  // namespace tavi

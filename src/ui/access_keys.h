#pragma once
// A caption's access key: the letter after its '&', which Windows underlines
// and which Alt and that letter reach. "&&" stands for a '&' of its own.
// Apart from any window: the window test and the layout read captions through these.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

// The caption as Windows shows it: each marking '&' left out, "&&" as one '&'.
std::wstring ShownCaption(std::wstring_view caption);

// The marked letter in capitals (as Alt reaches it whatever the case), or
// nothing when the caption marks none. Windows takes the first mark.
std::optional<wchar_t> AccessKey(std::wstring_view caption);

// One control of a window as far as its access key goes: each caption it can
// show (a button that changes its caption keeps one key for all of them), and
// whether it must have a key (a radio item must not: its group has one).
struct KeyedControl {
  std::vector<std::wstring> captions;
  bool needsKey = true;
};

// One line for each control that lacks its key, marks a key it must not
// have, or shows captions with different keys, and for each key that two
// controls share; empty when every key is in order.
std::vector<std::wstring> AccessKeyProblems(const std::vector<KeyedControl>& controls);

}  // namespace tavi

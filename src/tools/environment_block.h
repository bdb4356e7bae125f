#pragma once
// The environment block handed to one child process: the program's own
// variables plus one more, in the form CreateProcessW takes with
// CREATE_UNICODE_ENVIRONMENT.
#include <string>
#include <vector>

namespace tavi {

// Splits a block ("A=1\0B=2\0\0") into its entries.
std::vector<std::wstring> SplitEnvironmentBlock(const wchar_t* block);

// The block for a child: `entries` ("NAME=value" each, as the program's own
// environment lists them) with `name` set to `value`, replacing an entry of
// the same name in any letter case. Entries are ordered by name without
// regard to case, as the system keeps them; the hidden per-drive entries
// ("=C:=C:\dir") stay in front in their order. Each entry ends in a NUL and
// one more NUL ends the block.
// Throws std::invalid_argument when the name is empty or holds '=' or a NUL,
// or the value holds a NUL: either would change the meaning of the block.
std::wstring BuildEnvironmentBlock(const std::vector<std::wstring>& entries, const std::wstring& name,
                                   const std::wstring& value);

}  // namespace tavi

#pragma once
// Reads an INI file's raw text as the ordered list of its entries, so tests
// see what is really on disk, in file order.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavi::test {

struct IniEntry {
  std::string section, key, value;
  friend bool operator==(const IniEntry&, const IniEntry&) = default;
};

inline std::vector<IniEntry> ReadIniEntries(const std::filesystem::path& file) {
  std::vector<IniEntry> entries;
  std::ifstream in(file, std::ios::binary);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const auto equals = line.find('=');
    if (equals != std::string::npos) entries.push_back({section, line.substr(0, equals), line.substr(equals + 1)});
  }
  return entries;
}

// The value of one entry, or "<missing>".
inline std::string IniValue(const std::vector<IniEntry>& entries, const std::string& section, const std::string& key) {
  for (const IniEntry& e : entries)
    if (e.section == section && e.key == key) return e.value;
  return "<missing>";
}

inline std::ostream& operator<<(std::ostream& out, const IniEntry& e) {
  return out << "[" << e.section << "] " << e.key << "=" << e.value;
}

}  // namespace tavi::test

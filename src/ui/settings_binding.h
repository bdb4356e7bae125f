#pragma once
// Where each value of the settings file lives on the window: one table of
// {section, key, default, target}, read at every showing and written by the
// handlers that save the user's choices. Each panel adds the rows of its own
// controls and presets.
#include <string>
#include <variant>
#include <vector>

#include "settings/settings_keys.h"

namespace tavi {
class IniFile;
}

namespace tavi::ui {

class CheckBox;
class RadioGroup;

class SettingsBinding {
 public:
  // Which handler saves a value; the presets are only ever read (and written
  // back while loading).
  enum Group : unsigned {
    kCaptureChoices = 1u << 0,
    kTranscodeChoices = 1u << 1,
    kPresets = 1u << 2,
    kMusicMute = 1u << 3,
  };

  void BindItemIndex(const wchar_t* section, const wchar_t* key, Group group, RadioGroup& target, int defaultIndex);
  // Setting a box from here reports no change to its handler.
  void BindFlag(const wchar_t* section, const wchar_t* key, Group group, CheckBox& target, bool defaultValue);
  void BindText(const wchar_t* section, const wchar_t* key, Group group, std::wstring& target,
                std::wstring defaultText);

  // Applies every value and writes it straight back: a first run creates
  // every key with its default, and a value out of range is stored as the
  // window shows it. Setting a radio group may run its click rule. The rows
  // go section by section in the file's order, each section's rows in the
  // order they were bound.
  void Load(const IniFile& settings) const;
  // Writes the current state of the values in `groups`, in the same order.
  void Save(const IniFile& settings, unsigned groups) const;

 private:
  struct ItemIndex {
    RadioGroup* group;
    int defaultIndex;
  };
  struct Flag {
    CheckBox* box;
    bool defaultValue;
  };
  struct Text {
    std::wstring* target;
    std::wstring defaultText;
  };
  struct Row {
    const wchar_t* section;
    const wchar_t* key;
    Group group;
    std::variant<ItemIndex, Flag, Text> target;
  };

  void Bind(Row row);
  static void Save(const IniFile& settings, const Row& row);

  std::vector<Row> rows_;
};

// The video presets of the four codec choices, which the capture and the
// transcode presets keep under the same keys, each in its own section.
template <class Presets>
void BindVideoPresets(SettingsBinding& settings, const wchar_t* section, Presets& presets, const Presets& defaults) {
  constexpr auto kPresets = SettingsBinding::kPresets;
  settings.BindText(section, keys::kX264, kPresets, presets.x264, defaults.x264);
  settings.BindText(section, keys::kX265, kPresets, presets.x265, defaults.x265);
  settings.BindText(section, keys::kH264, kPresets, presets.h264, defaults.h264);
  settings.BindText(section, keys::kH265, kPresets, presets.h265, defaults.h265);
}

}  // namespace tavi::ui

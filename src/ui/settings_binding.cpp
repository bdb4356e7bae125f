/*
 * Keeps a table of rows that tie a section and key of the settings file to a control or string on
 * the window. The Bind calls fill it, sorted by section as they arrive; Load and Save then walk it
 * from front to back. Rows hold plain pointers to their targets, so each target must outlive the
 * binding. Loading goes through the controls and saving reads them back, so the file receives what
 * the window holds.
 */
#include "ui/settings_binding.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "ui/controls.h"

namespace tavi::ui {

namespace {

// Joins several lambdas into one callable, so that std::visit picks the one that takes the row's
// kind of target; a kind without a lambda does not compile.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// The sections in the order a new settings file gets them. It is also the
// order of loading, which the choices' rules rely on: both resolutions are
// applied before both codecs.
constexpr const wchar_t* kSectionOrder[] = {keys::kResolution, keys::kCodec,     keys::kCodecsCapture,
                                            keys::kCodecsTranscode, keys::kCapture, keys::kTranscode,
                                            keys::kGeneral};

// Compares the text, not the pointers. A section missing from the list gets the rank past its end,
// 7, so its rows go after those of the listed sections.
std::size_t SectionRank(const wchar_t* section) {
  const auto found = std::find_if(std::begin(kSectionOrder), std::end(kSectionOrder),
                                  [&](const wchar_t* known) { return std::wstring_view(known) == section; });
  return static_cast<std::size_t>(found - std::begin(kSectionOrder));
}

}  // namespace

void SettingsBinding::BindItemIndex(const wchar_t* section, const wchar_t* key, Group group, RadioGroup& target,
                                    int defaultIndex) {
  Bind({section, key, group, ItemIndex{&target, defaultIndex}});
}

void SettingsBinding::BindFlag(const wchar_t* section, const wchar_t* key, Group group, CheckBox& target,
                               bool defaultValue) {
  Bind({section, key, group, Flag{&target, defaultValue}});
}

void SettingsBinding::BindText(const wchar_t* section, const wchar_t* key, Group group, std::wstring& target,
                               std::wstring defaultText) {
  Bind({section, key, group, Text{&target, std::move(defaultText)}});
}

void SettingsBinding::Bind(Row row) {
  const std::size_t rank = SectionRank(row.section);
  // Strictly greater, so a new row lands behind those of equal rank and a section keeps its
  // binding order. A codec row bound after a general one still goes in front of it.
  const auto after = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return SectionRank(r.section) > rank; });
  rows_.insert(after, std::move(row));
}

void SettingsBinding::Load(const IniFile& ini) const {
  for (const Row& row : rows_) {
    std::visit(Overloaded{
                   [&](const ItemIndex& b) {
                     // An index outside the group's items, hidden ones included,
                     // would leave no item chosen and the encoder without its
                     // codec's or size's arguments: it reads as the default.
                     const int stored = ini.ReadInteger(row.section, row.key, b.defaultIndex);
                     // With 4 items, 0 to 3 are taken as stored, while -1 and 4 give the default.
                     const bool inGroup = stored >= 0 && stored < b.group->item_count();
                     b.group->set_item_index(inGroup ? stored : b.defaultIndex);
                   },
                   [&](const Flag& b) { b.box->set_checked(ini.ReadBool(row.section, row.key, b.defaultValue)); },
                   [&](const Text& b) { *b.target = ini.ReadString(row.section, row.key, b.defaultText); },
               },
               row.target);
    // Written before the next row is applied, from the target's state and not from the value just
    // read.
    Save(ini, row);
  }
}

void SettingsBinding::Save(const IniFile& ini, unsigned groups) const {
  for (const Row& row : rows_)
    if (row.group & groups) Save(ini, row);
}

// The target's type decides how the value is written; the row's default plays no part here.
void SettingsBinding::Save(const IniFile& ini, const Row& row) {
  std::visit(Overloaded{
                 [&](const ItemIndex& b) { ini.WriteInteger(row.section, row.key, b.group->item_index()); },
                 [&](const Flag& b) { ini.WriteBool(row.section, row.key, b.box->checked()); },
                 [&](const Text& b) { ini.WriteString(row.section, row.key, *b.target); },
             },
             row.target);
}

}  // namespace tavi::ui

/*
 * Builds a group box holding two check boxes and ties each check box to a settings flag of its
 * own.
 */
#include "ui/effects_group.h"

#include "settings/settings_keys.h"

namespace tavi::ui {

void EffectsGroup::Create(const ControlSite& site, const Options& options) {
  // The enabled option reaches the group box alone; the check boxes are switched through
  // set_boxes_enabled.
  box_.Create(site, {.rect = options.rect, .caption = options.caption, .enabled = options.enabled});
  // Needs the group's window handle, so the group box has to be created first.
  const ControlSite inside = site.Inside(box_.hwnd());
  fadeOut_.Create(inside, {.rect = {11, 18, 97, 17}, .caption = options.fadeCaption});
  pad16x9_.Create(inside, {.rect = {11, 37, 97, 17}, .caption = options.padCaption});
}

void EffectsGroup::BindSettings(SettingsBinding& settings, const wchar_t* section, SettingsBinding::Group group,
                                Defaults defaults) {
  settings.BindFlag(section, keys::kFade, group, fadeOut_, defaults.fade);
  settings.BindFlag(section, keys::kPad, group, pad16x9_, defaults.pad);
}

void EffectsGroup::set_boxes_enabled(bool enabled) {
  fadeOut_.set_enabled(enabled);
  pad16x9_.set_enabled(enabled);
}

}  // namespace tavi::ui

#pragma once
// The "... Effect" group that both panels show: a fade-out at the end and the
// picture padded to 16:9, a box each inside the group, stored as "fade" and
// "pad" in the panel's own section of the settings file.
#include "ui/controls.h"
#include "ui/settings_binding.h"

namespace tavi::ui {

class EffectsGroup {
 public:
  struct Options {
    DesignRect rect;
    std::wstring caption;
    // The boxes' captions: each group marks its own access keys.
    std::wstring fadeCaption;
    std::wstring padCaption;
    bool enabled = true;
  };
  struct Defaults {
    bool fade = false;
    bool pad = false;
  };

  void Create(const ControlSite& site, const Options& options);
  void BindSettings(SettingsBinding& settings, const wchar_t* section, SettingsBinding::Group group,
                    Defaults defaults);
  // The two boxes; the group box keeps the state it was made with.
  void set_boxes_enabled(bool enabled);

  GroupBox& box() { return box_; }
  const GroupBox& box() const { return box_; }
  CheckBox& fade_out() { return fadeOut_; }
  CheckBox& pad_16x9() { return pad16x9_; }
  const CheckBox& fade_out() const { return fadeOut_; }
  const CheckBox& pad_16x9() const { return pad16x9_; }

 private:
  GroupBox box_;
  CheckBox fadeOut_;
  CheckBox pad16x9_;
};

}  // namespace tavi::ui

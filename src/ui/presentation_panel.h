#pragma once
// The pictures, the intro on the mascot, and the music with its mute box.
#include <windows.h>

#include <functional>
#include <string>

#include "presentation/artwork_choice.h"
#include "presentation/background_music.h"
#include "presentation/picture.h"
#include "presentation/random_source.h"
#include "ui/controls.h"
#include "ui/intro_view.h"
#include "ui/tab_order.h"

namespace tavi {
class IntroAnimation;
}

namespace tavi::ui {

class SettingsBinding;

class PresentationPanel {
 public:
  PresentationPanel() = default;
  PresentationPanel(const PresentationPanel&) = delete;
  PresentationPanel& operator=(const PresentationPanel&) = delete;

  // The pictures; the intro's timer ticks on `site.parent` as `introTimerId`.
  void CreatePictures(const ControlSite& site, UINT_PTR introTimerId);
  // The mute box and the player's place.
  void CreateMusicControls(const ControlSite& site);
  void BindSettings(SettingsBinding& settings);
  // The panel's tab stops, each at its place in the window's order.
  void AddTabStops(TabStops& stops) const;
  // "Music mute" toggled by the user (not by the program).
  void set_on_mute_toggled(std::function<void()> onToggled) { muteBox_.set_on_click(std::move(onToggled)); }

  // Chooses this run's pictures and shows them: the frog, and the mascot
  // stretched to the hidden canvas, which the intro then takes its part from.
  void ShowArtwork();
  // Writes the music where the player opens it, replacing an old file.
  void WriteMusicFile(const std::wstring& path);
  // Opens the player on `path`; its reports reach `notifyWindow` as MM_MCINOTIFY.
  void OpenMusic(const std::wstring& path, HWND notifyWindow);
  // Makes the intro from the stretched mascot and drops the canvas; the intro runs.
  void SetUpIntro();
  void StartIntroTimer();
  // While not running, the intro winds down to the resting mascot; its timer
  // then stops until the intro runs again.
  void set_intro_running(bool running);
  // Drops the intro and closes the player: the window is going.
  void Release();

  // Timer ticks and player reports; false for a timer of someone else's.
  bool OnTimer(UINT_PTR id);
  void OnPlayerReport(WPARAM result) { music_.OnPlayerReport(result); }

  void StopMusic() { music_.Stop(); }
  // Muted: stopped; else playing from where it stopped.
  void ApplyMuteRule() { music_.ApplyMuteRule(muteBox_.checked()); }
  void PlayCompletionSound() { music_.PlayCompletionSound(); }

  BackgroundMusic& music() { return music_; }
  IntroView& intro_view() { return introView_; }
  const IntroAnimation* intro() const { return introView_.animation(); }
  WindowTimer& intro_timer() { return introTimer_; }
  CheckBox& mute_box() { return muteBox_; }
  PictureBox& mascot_canvas() { return mascotCanvas_; }
  PictureBox& frog() { return frog_; }
  PictureBox& intro_picture() { return introPicture_; }
  Placeholder& player_place() { return playerPlace_; }
  const ArtworkChoice& artwork() const { return artwork_; }
  // The chosen mascot stretched to the canvas's client size (194 x 207 at 96
  // dpi); kept after the canvas goes.
  const Picture& mascot() const { return mascot_; }

 private:
  PictureBox mascotCanvas_;
  PictureBox frog_;
  PictureBox introPicture_;
  CheckBox muteBox_;
  Placeholder playerPlace_;
  WindowTimer introTimer_;
  bool introStarted_ = false;  // start-up got as far as the intro

  // Draws the artwork and the intro's particles.
  ClockSeededRandom random_;
  ArtworkChoice artwork_;
  Picture mascot_;
  IntroView introView_;
  BackgroundMusic music_;
};

}  // namespace tavi::ui

#include "ui/presentation_panel.h"

#include "presentation/intro_animation.h"
#include "presentation/picture_bitmap.h"
#include "presentation/png_resource.h"
#include "presentation/resource_file.h"
#include "settings/settings_keys.h"
#include "ui/settings_binding.h"

namespace tavi::ui {

namespace {
constexpr UINT kIntroTickMs = 30;
}  // namespace

void PresentationPanel::CreatePictures(const ControlSite& site, UINT_PTR introTimerId) {
  mascotCanvas_.Create(site, {.rect = {8, -9, 194, 207}, .visible = false});
  frog_.Create(site, {.rect = {515, 325, 97, 73}});
  introPicture_.Create(site, {.rect = {8, 252, 194, 194}});
  introTimer_.Attach(site.parent, introTimerId, kIntroTickMs, false);
}

void PresentationPanel::CreateMusicControls(const ControlSite& site) {
  muteBox_.Create(site, {.rect = {331, 324, 74, 17}, .caption = L"&Music mute", .side = CheckBox::CaptionSide::kRight});
  playerPlace_.Create(site, {.rect = {8, 304, 253, 30}});
}

void PresentationPanel::AddTabStops(TabStops& stops) const {
  stops.insert(stops.end(), {{TabPlace::kMusicMute, muteBox_.hwnd()}, {TabPlace::kPlayer, playerPlace_.hwnd()}});
}

void PresentationPanel::BindSettings(SettingsBinding& settings) {
  settings.BindFlag(keys::kGeneral, keys::kMusic, SettingsBinding::kMusicMute, muteBox_, keys::kDefaultMusicMuted);
}

void PresentationPanel::ShowArtwork() {
  // The choice is complete before anything loads: it stands even when a
  // picture then fails to load.
  artwork_ = ChooseArtwork(random_);

  // The box stretches without regard to alpha, so the frog's transparent
  // surroundings are filled with the colour the window shows around it.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const Picture frog = ComposeOver(LoadPngResource(artwork_.FrogResource()),
                                   OpaquePixel(GetRValue(face), GetGValue(face), GetBValue(face)));
  frog_.set_bitmap(MakeBitmap(frog));

  // The canvas's real client size, not the design size: at other dpi
  // settings the intro's image grows with it and takes its part from this.
  RECT client{};
  GetClientRect(mascotCanvas_.hwnd(), &client);
  mascot_ = Stretch(LoadPngResource(artwork_.MascotResource()), client.right, client.bottom);
  mascotCanvas_.set_bitmap(MakeBitmap(mascot_));
}

void PresentationPanel::WriteMusicFile(const std::wstring& path) { SaveResourceToFile(L"music", L"MP3", path); }

void PresentationPanel::OpenMusic(const std::wstring& path, HWND notifyWindow) { music_.Open(path, notifyWindow); }

// The intro takes the top left of the stretched mascot.
void PresentationPanel::SetUpIntro() {
  introView_.SetUp(introPicture_, mascot_, random_);
  mascotCanvas_.Destroy();
  set_intro_running(true);
}

void PresentationPanel::Release() {
  introView_.Release();  // before the pictures, and the display bitmap, go
  music_.Close();
}

void PresentationPanel::StartIntroTimer() {
  introStarted_ = true;
  introTimer_.set_enabled(true);
}

void PresentationPanel::set_intro_running(bool running) {
  introView_.set_running(running);
  if (running && introStarted_) introTimer_.set_enabled(true);
}

// A still picture needs no ticks: the timer rests with the intro.
bool PresentationPanel::OnTimer(UINT_PTR id) {
  if (id != introTimer_.id()) return false;
  if (!introTimer_.enabled()) return true;
  introView_.Tick();
  if (introView_.at_rest()) introTimer_.set_enabled(false);
  return true;
}

}  // namespace tavi::ui

// The window's side of its pictures, the intro and the music: each handler
// hands the window's state to its part.
#include "presentation/picture_bitmap.h"
#include "presentation/png_resource.h"
#include "presentation/resource_file.h"
#include "settings/ini_file.h"
#include "ui/main_window.h"

namespace tavi::ui {

void MainWindow::LoadArtwork() {
  // The choice is complete before anything loads: Artwork records it even
  // when a picture then fails to load.
  Artwork = ChooseArtwork(Random);

  // The box stretches without regard to alpha, so the frog's transparent
  // surroundings are filled with the colour the window shows around it.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const Picture frog = ComposeOver(LoadPngResource(Artwork.FrogResource()),
                                   OpaquePixel(GetRValue(face), GetGValue(face), GetBValue(face)));
  Image2.set_bitmap(MakeBitmap(frog));

  // The control's real client size, not the design size: at other dpi
  // settings the intro's image grows with it and takes its part from this.
  RECT client{};
  GetClientRect(ImageDravonil.hwnd(), &client);
  MascotPicture = Stretch(LoadPngResource(Artwork.MascotResource()), client.right, client.bottom);
  ImageDravonil.set_bitmap(MakeBitmap(MascotPicture));
}

// The intro takes the top left of the stretched mascot.
void MainWindow::SetUpIntro() { intro_.SetUp(ImageIntro, MascotPicture, Random); }

void MainWindow::TimerIntroTimer() { intro_.Tick(); }

// Written at every start, replacing the old file.
void MainWindow::WriteMusicFile() { SaveResourceToFile(L"music", L"MP3", Paths.MusicFileName); }

void MainWindow::SetUpPlayer() { music_.Open(Paths.MusicFileName, hwnd_); }

void MainWindow::StopMusic() { music_.Stop(); }

void MainWindow::ApplyMuteRule() { music_.ApplyMuteRule(AdvCheckBox1.checked()); }

void MainWindow::PlayCompletionSound() { music_.PlayCompletionSound(); }

// The box is stored at once, not only with the other choices.
void MainWindow::AdvCheckBox1Change() {
  settings_.Save(IniFile(Paths.SettingsFile), SettingsBinding::kMusicMute);
  ApplyMuteRule();
}

void MainWindow::MediaPlayer1Notify(WPARAM result) { music_.OnPlayerReport(result); }

}  // namespace tavi::ui

// The music and the completion sound: the music file and the player set up
// at start-up, the mute rule that the show handler, the mute box and the long
// jobs apply, and the loop that restarts the track at its end.
//
// Whether a wave-out device exists is asked afresh before every player
// command. A player that start-up did not open (no device then, or an error
// before it) is skipped without an error.
#include <windows.h>
#include <mmsystem.h>

#include "presentation/resource_file.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "ui/main_window.h"

namespace tavi::ui {

namespace {

bool WaveOutExists() { return waveOutGetNumDevs() != 0; }

}  // namespace

void MainWindow::WriteMusicFile() { SaveResourceToFile(L"music", L"MP3", Paths.MusicFileName); }

// Leaves the player open, stopped at the start of the track, with the end
// position at the track's end. The open's own report comes later and is
// dropped by the loop.
void MainWindow::SetUpPlayer() {
  if (!WaveOutExists()) return;
  auto player = std::make_unique<MusicPlayer>(Paths.MusicFileName, hwnd_, /*notifyOpen=*/true);
  player->SetEndPos(player->Length());
  player->Stop();
  Player = std::move(player);
}

void MainWindow::StopMusic() {
  if (Player && WaveOutExists()) Player->Stop();
}

void MainWindow::ApplyMuteRule() {
  if (!Player) return;
  if (AdvCheckBox1.checked() && WaveOutExists()) Player->Stop();
  if (!AdvCheckBox1.checked() && WaveOutExists()) Player->Play();
}

// Asked for with or without a device; a sound that cannot play is not reported.
void MainWindow::PlayCompletionSound() {
  ++completionSounds_;
  PlaySoundW(L"fx", nullptr, SND_RESOURCE | SND_ASYNC);
}

void MainWindow::AdvCheckBox1Change() {
  IniFile(Paths.SettingsFile).WriteBool(keys::kGeneral, keys::kMusic, AdvCheckBox1.checked());
  ApplyMuteRule();
}

// Every command that reports comes here: the open, a stop, a move and a play
// that was superseded or stopped report too, and all of them stand short of
// the end position. Only a play that reached it restarts the track.
void MainWindow::MediaPlayer1Notify(WPARAM result) {
  if (!Player || !WaveOutExists()) return;
  if (result != MCI_NOTIFY_SUCCESSFUL) return;
  if (Player->Position() < Player->EndPos()) return;
  Player->SetEndPos(Player->Length());
  Player->SetPosition(0);
  Player->Play();
}

}  // namespace tavi::ui

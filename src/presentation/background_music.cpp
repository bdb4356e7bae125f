/*
 * Drives one optional player: muting stops it, unmuting resumes it, and a report that the track
 * reached its end rewinds and replays it.
 */
#include "presentation/background_music.h"

#include <mmsystem.h>

namespace tavi {

namespace {

bool WaveOutExists() { return waveOutGetNumDevs() != 0; }

}  // namespace

void BackgroundMusic::Open(const std::wstring& path, HWND notifyWindow) {
  if (!WaveOutExists()) return;
  player_.reset();
  // Held locally until set up, so a throw here leaves player_ null and later commands skip the
  // music.
  auto player = std::make_unique<MusicPlayer>(path, notifyWindow, /*notifyOpen=*/true);
  player->SetEndPos(player->Length());
  player->Stop();
  player_ = std::move(player);
}

void BackgroundMusic::Stop() {
  if (player_ && WaveOutExists()) player_->Stop();
}

void BackgroundMusic::ApplyMuteRule(bool muted) {
  if (!player_ || !WaveOutExists()) return;
  if (muted)
    player_->Stop();
  else
    player_->Play();
}

void BackgroundMusic::OnPlayerReport(WPARAM result) {
  if (!player_) return;
  // Must precede the position test: accepting a success moves the kept position to the play's
  // target, which lets that test pass.
  player_->OnReport(result);
  if (!WaveOutExists() || result != MCI_NOTIFY_SUCCESSFUL) return;
  if (player_->Position() < player_->EndPos()) return;
  player_->SetEndPos(player_->Length());
  player_->SetPosition(0);
  player_->Play();
}

void BackgroundMusic::PlayCompletionSound() {
  ++completionSounds_;
  PlaySoundW(L"fx", nullptr, SND_RESOURCE | SND_ASYNC);
}

}  // namespace tavi

#pragma once
// The background music and the completion sound: the player set up at
// start-up, the mute rule, and the loop that restarts the track at its end.
// The player's device is open only while the music plays: muted, or stopped
// for a long job, the program holds no sound device.
//
// Whether a wave-out device exists is asked afresh before every player
// command. Music that start-up did not open (no device then, or an error
// before it) is skipped without an error.
#include <windows.h>

#include <memory>
#include <string>

#include "presentation/music_player.h"

namespace tavi {

class BackgroundMusic {
 public:
  // Opens `path` when a wave-out device exists, stopped at the start of the
  // track with the end position at the track's end; replaces a player that
  // was open. The player reports to `notifyWindow` as MM_MCINOTIFY; the
  // open's own report comes later and is dropped by the loop.
  void Open(const std::wstring& path, HWND notifyWindow);
  // Closes the device; Wine crashes at exit when an MCI device is still open.
  void Close() { player_.reset(); }

  void Stop();
  // Muted: stopped; else playing from where it stopped.
  void ApplyMuteRule(bool muted);
  // Every command that reports comes here: the open, a stop, a move and a
  // play that was superseded or stopped report too, and all of them stand
  // short of the end position. Only a play that reached it restarts the track.
  void OnPlayerReport(WPARAM result);
  // Asked for with or without a device; a sound that cannot play is not reported.
  void PlayCompletionSound();

  // The player, or null when none is open.
  MusicPlayer* player() const { return player_.get(); }
  // How often the completion sound was asked for, played or not.
  int completion_sounds_requested() const { return completionSounds_; }

 private:
  std::unique_ptr<MusicPlayer> player_;
  int completionSounds_ = 0;
};

}  // namespace tavi

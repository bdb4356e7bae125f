#pragma once
// One MP3 file on the platform's MCI MPEG device, with the handful of
// operations the background music needs. Times are in milliseconds. Every
// failing command throws AppError with MCI's own message.
//
// The player keeps the position itself while it does not play, and passes
// it to the device with every play: Wine's MPEG device rewinds to the start
// on a stop and when a play ends, and moves only to the start.
//
// A stop closes the device, and the next play opens it again: an open MPEG
// device keeps its decoding threads busy under Wine even while it stands
// still (several per cent of a core with nothing to hear). While closed the
// player answers for the device: "stopped", the kept position, the length it
// read when it first opened, and a report for a command that asks for one.
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <string>

namespace tavi {

class MusicPlayer {
 public:
  // Opens `path` and sets millisecond time. Completions are posted to
  // `notifyWindow` as MM_MCINOTIFY, wParam the MCI_NOTIFY_* result;
  // `notifyOpen` makes the open itself report one.
  MusicPlayer(const std::wstring& path, HWND notifyWindow, bool notifyOpen = false);
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  ~MusicPlayer();

  // The window hands every MM_MCINOTIFY here before acting on it: a play
  // that reached its end leaves the position there.
  void OnReport(WPARAM result);

  long Length() const;
  // The next Play stops here; the value stays readable afterwards.
  void SetEndPos(long position);
  long EndPos() const { return endPos_; }
  long Position() const;
  // Moves there; a play goes on from there. The device stays as it is, open
  // or closed: a move is usually followed by a play.
  void SetPosition(long position, bool notify = false);
  // Returns at once and plays in the background from the current position:
  // up to EndPos when it was set since the previous Play, else to the end of
  // the track (from the start when the track stands at its end). Always
  // reports its completion.
  void Play();
  // Halts playback and returns once the device has, and closes the device;
  // the position stays, so a later Play continues from there.
  void Stop(bool notify = false);
  // "playing", "stopped", "paused", ... as MCI reports it; "stopped" while
  // the device is closed.
  std::wstring Mode() const;

 private:
  void OpenDevice(bool notify);
  void CloseDevice();
  // What a closed device would have reported, posted as MCI would post it.
  void ReportAsTheDeviceWould(bool notify) const;
  std::wstring Send(const std::wstring& command, bool notify = false) const;
  long StatusNumber(const wchar_t* item) const;

  std::wstring path_;
  std::wstring alias_;
  bool open_ = false;
  long length_ = 0;
  HWND notifyWindow_ = nullptr;
  long endPos_ = 0;
  bool endPosPending_ = false;  // EndPos set since the previous Play
  bool playing_ = false;        // a Play runs, as far as the player knows
  long playTarget_ = 0;         // where the running Play ends
  std::chrono::steady_clock::time_point earliestEnd_{};  // of the running Play
  long restPosition_ = 0;       // the position while not playing
};

}  // namespace tavi

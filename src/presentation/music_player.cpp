#include "presentation/music_player.h"

#include <cstdint>
#include <cwchar>
#include <iterator>

#include "base/app_error.h"

namespace tavi {

namespace {

std::wstring MciMessage(MCIERROR error) {
  wchar_t text[256] = {};
  if (!mciGetErrorStringW(error, text, static_cast<UINT>(std::size(text))))
    return L"MCI error " + std::to_wstring(error);
  return text;
}

// MCI reads the command as words; the path is one quoted word. A quote cannot
// occur in a Windows file name, so one in the text would only cut the command
// short: refuse it rather than let the rest be read as further options.
std::wstring QuotedPath(const std::wstring& path) {
  if (path.empty() || path.find(L'"') != std::wstring::npos)
    throw AppError(L"Invalid file name for the music player: " + path);
  return L"\"" + path + L"\"";
}

}  // namespace

MusicPlayer::MusicPlayer(const std::wstring& path, HWND notifyWindow, bool notifyOpen)
    : path_(QuotedPath(path)),
      alias_(L"tavimusic" + std::to_wstring(reinterpret_cast<std::uintptr_t>(this))),
      notifyWindow_(notifyWindow) {
  OpenDevice(notifyOpen);
  try {
    length_ = StatusNumber(L"length");
  } catch (...) {
    CloseDevice();
    throw;
  }
}

MusicPlayer::~MusicPlayer() { CloseDevice(); }

void MusicPlayer::OpenDevice(bool notify) {
  Send(L"open " + path_ + L" type mpegvideo alias " + alias_, notify);
  open_ = true;
  try {
    Send(L"set " + alias_ + L" time format milliseconds");
  } catch (...) {
    CloseDevice();
    throw;
  }
}

void MusicPlayer::CloseDevice() {
  if (!open_) return;
  open_ = false;
  mciSendStringW((L"close " + alias_).c_str(), nullptr, 0, nullptr);
}

void MusicPlayer::ReportAsTheDeviceWould(bool notify) const {
  if (notify && notifyWindow_) PostMessageW(notifyWindow_, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
}

std::wstring MusicPlayer::Send(const std::wstring& command, bool notify) const {
  wchar_t result[128] = {};
  const std::wstring text = notify ? command + L" notify" : command;
  const MCIERROR error = mciSendStringW(text.c_str(), result, static_cast<UINT>(std::size(result)),
                                        notify ? notifyWindow_ : nullptr);
  if (error) throw AppError(MciMessage(error));
  return result;
}

long MusicPlayer::StatusNumber(const wchar_t* item) const {
  return std::wcstol(Send(L"status " + alias_ + L" " + item).c_str(), nullptr, 10);
}

long MusicPlayer::Length() const { return length_; }

long MusicPlayer::Position() const { return playing_ ? StatusNumber(L"position") : restPosition_; }

std::wstring MusicPlayer::Mode() const { return open_ ? Send(L"status " + alias_ + L" mode") : L"stopped"; }

void MusicPlayer::SetEndPos(long position) {
  endPos_ = position;
  endPosPending_ = true;
}

// The device only has to stop and, when asked, report; the next play passes
// the position on.
void MusicPlayer::SetPosition(long position, bool notify) {
  playing_ = false;
  restPosition_ = position;
  if (open_)
    Send(L"seek " + alias_ + L" to start wait", notify);
  else
    ReportAsTheDeviceWould(notify);
}

void MusicPlayer::Play() {
  long from = Position();
  if (!endPosPending_ && from >= length_) from = 0;
  const long to = endPosPending_ ? endPos_ : length_;
  if (open_) {
    // Wine's device plays on unstoppably when a play follows one that ended by
    // itself; a stop in between settles it. Elsewhere it changes nothing.
    Send(L"stop " + alias_ + L" wait");
  } else {
    OpenDevice(/*notify=*/false);
  }
  endPosPending_ = false;
  Send(L"play " + alias_ + L" from " + std::to_wstring(from) + L" to " + std::to_wstring(to), /*notify=*/true);
  playing_ = true;
  playTarget_ = to;
  // Allowing for a device whose clock runs a little fast.
  earliestEnd_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(to - from) - std::chrono::seconds(1);
}

void MusicPlayer::Stop(bool notify) {
  if (!open_) {
    ReportAsTheDeviceWould(notify);
    return;
  }
  if (playing_) restPosition_ = StatusNumber(L"position");
  playing_ = false;
  Send(L"stop " + alias_ + L" wait", notify);
  CloseDevice();
}

// A success is the running play's own only when that play can have reached its
// end: the report of an earlier command (the open's, say, still queued when
// the first play starts) comes before then.
void MusicPlayer::OnReport(WPARAM result) {
  if (!playing_ || result != MCI_NOTIFY_SUCCESSFUL || std::chrono::steady_clock::now() < earliestEnd_) return;
  playing_ = false;
  restPosition_ = playTarget_;
}

}  // namespace tavi

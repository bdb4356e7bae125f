/*
 * Composes the values a capture session needs and lists them as INI writes. The FFmpeg arguments
 * are joined from fragments whose order matters: scaling, padding and the video fade form one
 * filter chain, and the audio filter, video preset and audio preset follow. The output pattern and
 * the stereo layout are made separately, and the caller hands the finished texts to the list.
 */
#include "capture/capture_parameters.h"

#include "settings/codec_choices.h"
#include "settings/settings_keys.h"
#include "tools/ffmpeg_commands.h"
#include "tools/folder_layout.h"
#include "tools/pad_filter.h"

namespace tavi {

namespace {

// The height must be digits, as std::stoi throws on an empty text; the raw video row never gets
// here.
std::wstring PadFragment(const ResolutionChoice& size, bool pad16x9) {
  if (!pad16x9) return {};
  return PadFilter(std::to_wstring(PadWidth(std::stoi(std::wstring(size.Height)))), size.Height);
}

// With the fade, the text starts with a comma and continues the open video chain, so nothing may
// come between it and the scale or pad filter. The fade covers the clip's last second.
std::wstring FadeFragment(bool fadeOut) {
  // The fade-out is a fade-in of the reversed clip, reversed back.
  return fadeOut ? L",reverse,fade=t=in:st=0:d=1,reverse -af volume=2.500000,areverse,afade=t=in:st=0:d=1,areverse"
                 : L" -af volume=2.500000";
}

}  // namespace

std::optional<std::wstring> CaptureFfmpegParm(int resolutionItem, int codecItem, bool pad16x9, bool fadeOut,
                                              const CapturePresets& presets) {
  // Tested before the range check, because this item lies inside the table but has no size, and it
  // needs no codec.
  if (resolutionItem == kRawVideoItem) return std::wstring(kStreamCopyParm);
  if (resolutionItem < 0 || resolutionItem >= static_cast<int>(CaptureResolutionTable.size())) return std::nullopt;
  const std::wstring* video = VideoPresetFor(codecItem, presets);
  if (video == nullptr) return std::nullopt;

  const ResolutionChoice& size = CaptureResolutionTable[static_cast<std::size_t>(resolutionItem)];
  // Item 0 without padding or fade starts "-ss 00:00:00.500 -vf scale=720:576 -af
  // volume=2.500000", followed by the two presets.
  return L"-ss 00:00:00.500 -vf scale=" + std::wstring(size.Width) + L":" + std::wstring(size.Height) +
         PadFragment(size, pad16x9) + FadeFragment(fadeOut) + L" " + *video + L" " + presets.audio;
}

std::wstring CaptureOutputPattern(const CalendarTime& now, bool rawVideo) {
  return std::wstring(L"..\\") + kCaptureFolderName + L"\\video_" + FileNameTimeStamp(now) +
         (rawVideo ? L"_#.avi" : L"_#.mp4");
}

std::wstring StereoText(int stereoItem) {
  // Checked before indexing, so a negative or too large item cannot read outside the table.
  const bool isItem = stereoItem >= 0 && stereoItem < static_cast<int>(StereoLayouts.size());
  return std::wstring(StereoLayouts[static_cast<std::size_t>(isItem ? stereoItem : kMonoStereoItem)]);
}

std::vector<IniWrite> EmulatorSessionWrites(const EmulatorSessionValues& values) {
  auto boolean = [](bool on) { return std::wstring(on ? L"1" : L"0"); };
  return {
      {keys::kVideo, keys::kBorder, L"3"},
      {keys::kVideo, keys::kVideoMode, L"double"},
      {keys::kVideo, keys::kDriver, L"blt"},
      {keys::kMisc, keys::kTapeTraps, boolean(values.TapeTraps)},
      {keys::kMisc, keys::kTapeAutoStart, boolean(values.TapeAutoStart)},
      {keys::kAy, keys::kStereo, StereoText(values.StereoItem)},
      {keys::kVideo, keys::kFfmpegParm, values.FfmpegParm},
      {keys::kVideo, keys::kFfmpegVout, values.FfmpegVout},
  };
}

}  // namespace tavi

#pragma once
// The texts the settings files hold by default: the FFmpeg argument presets
// used when a preset key is missing, and the emulator's stereo layout names.
#include <array>
#include <optional>
#include <string_view>

#include "settings/presets.h"

namespace tavi {

// Capture presets scale with "neighbor" (sharp pixels of the emulated screen);
// transcode presets with "spline". S1 and S2 serve both files.
inline constexpr const wchar_t* kPresetC1 =
    L"-c:v libx264 -coder 1 -profile high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart "
    L"-flags +cgop -pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags neighbor -r 50";
inline constexpr const wchar_t* kPresetC2 =
    L"-c:v libx265 -crf 15 -profile:v main10 -b:v 85M -minrate 85M -maxrate 85M -coder 1 -preset slow "
    L"-pix_fmt yuv420p10le -bf 2 -tune fastdecode -movflags +faststart -flags +cgop -sws_flags neighbor -r 50";
inline constexpr const wchar_t* kPresetC3 =
    L"-c:v h264_nvenc -b:v 0 -crf 15 -profile main -g 25 -pix_fmt yuv420p -movflags +faststart -tune film "
    L"-flags +cgop -sws_flags neighbor -r 50";
inline constexpr const wchar_t* kPresetS1 =
    L"-c:v hevc_nvenc -profile:v main10 -g 25 -pix_fmt yuv444p -preset llhp -rc constqp -qp 15 -init_qpB 2 "
    L"-movflags +faststart -flags +cgop -sws_flags spline -r 50";
inline constexpr const wchar_t* kPresetS2 = L"-c:a aac -b:a 384k -ar 48000";
inline constexpr const wchar_t* kPresetT1 =
    L"-c:v libx264 -coder 1 -profile:v high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart "
    L"-flags +cgop -pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags spline -r 50";
inline constexpr const wchar_t* kPresetT2 =
    L"-c:v libx265 -crf 15 -profile:v main10 -coder 1 -preset slow -pix_fmt yuv420p -b:v 0 -bf 2 "
    L"-tune fastdecode -movflags +faststart -flags +cgop -sws_flags spline -r 50";
inline constexpr const wchar_t* kPresetT3 =
    L"-c:v h264_nvenc -b:v 0 -crf 15 -profile:v main -g 25 -pix_fmt yuv420p -movflags +faststart -tune film "
    L"-flags +cgop -sws_flags spline -r 50";
inline constexpr const wchar_t* kPresetT4 = L"-strict -2 -c:a copy";

// x264 = C1, x265 = C2, h264 = C3, h265 = S1, audio = S2.
CapturePresets DefaultCapturePresets();
// x264 = T1, x265 = T2, h264 = T3, h265 = S1, audio_fade = S2, audio_nofade = T4.
TranscodePresets DefaultTranscodePresets();

// The emulator's stereo layouts, as its AY/Stereo key names them, in the item
// order of "Stereo Preset", whose captions they are.
inline constexpr std::array<std::wstring_view, 4> StereoLayouts{L"ABC", L"ACB", L"BAC", L"mono"};
// "mono", the item "Stereo Preset" starts on.
inline constexpr int kMonoStereoItem = 3;

// "Stereo Preset" item for the emulator's AY/Stereo text: "ABC" 0, "ACB" 1,
// "BAC" 2, "mono" 3, compared exactly and case-sensitively; nullopt for any
// other text, which leaves the group as it is.
std::optional<int> StereoItemForText(std::wstring_view text);

}  // namespace tavi

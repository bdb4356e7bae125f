#pragma once
// The texts the settings files hold by default: the FFmpeg argument presets
// used when a preset key is missing, and the emulator's stereo layout names.
#include <array>
#include <optional>
#include <string_view>

#include "settings/presets.h"

namespace tavi {

// Capture presets scale with "neighbor" (sharp pixels of the emulated screen);
// transcode presets with "spline". The H.265 NVENC and the AAC presets serve both files.
inline constexpr const wchar_t* kCaptureX264Preset =
    L"-c:v libx264 -coder 1 -profile high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart "
    L"-flags +cgop -pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags neighbor -r 50";
inline constexpr const wchar_t* kCaptureX265Preset =
    L"-c:v libx265 -crf 15 -profile:v main10 -b:v 85M -minrate 85M -maxrate 85M -coder 1 -preset slow "
    L"-pix_fmt yuv420p10le -bf 2 -tune fastdecode -movflags +faststart -flags +cgop -sws_flags neighbor -r 50";
inline constexpr const wchar_t* kCaptureH264NvencPreset =
    L"-c:v h264_nvenc -b:v 0 -crf 15 -profile main -g 25 -pix_fmt yuv420p -movflags +faststart -tune film "
    L"-flags +cgop -sws_flags neighbor -r 50";
inline constexpr const wchar_t* kHevcNvencPreset =
    L"-c:v hevc_nvenc -profile:v main10 -g 25 -pix_fmt yuv444p -preset llhp -rc constqp -qp 15 -init_qpB 2 "
    L"-movflags +faststart -flags +cgop -sws_flags spline -r 50";
inline constexpr const wchar_t* kAacAudioPreset = L"-c:a aac -b:a 384k -ar 48000";
inline constexpr const wchar_t* kTranscodeX264Preset =
    L"-c:v libx264 -coder 1 -profile:v high -b:v 85M -minrate 85M -maxrate 85M -movflags +faststart "
    L"-flags +cgop -pix_fmt yuv420p -crf 15 -tune film -preset slow -sws_flags spline -r 50";
inline constexpr const wchar_t* kTranscodeX265Preset =
    L"-c:v libx265 -crf 15 -profile:v main10 -coder 1 -preset slow -pix_fmt yuv420p -b:v 0 -bf 2 "
    L"-tune fastdecode -movflags +faststart -flags +cgop -sws_flags spline -r 50";
inline constexpr const wchar_t* kTranscodeH264NvencPreset =
    L"-c:v h264_nvenc -b:v 0 -crf 15 -profile:v main -g 25 -pix_fmt yuv420p -movflags +faststart -tune film "
    L"-flags +cgop -sws_flags spline -r 50";
inline constexpr const wchar_t* kCopyAudioPreset = L"-strict -2 -c:a copy";

CapturePresets DefaultCapturePresets();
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

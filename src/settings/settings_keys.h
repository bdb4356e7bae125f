#pragma once
// Section and key names of the two INI files and the defaults read with them.
// Every key is read and written under the same names.

namespace tavi::keys {

// The front end's own file, in the order the window loads it.
inline constexpr const wchar_t* kResolution = L"RESOLUTION";
inline constexpr const wchar_t* kCodec = L"CODEC";
inline constexpr const wchar_t* kCodecsCapture = L"CODECS_CAPTURE";
inline constexpr const wchar_t* kCodecsTranscode = L"CODECS_TRANSCODE";
inline constexpr const wchar_t* kCapture = L"CAPTURE";
inline constexpr const wchar_t* kTranscode = L"TRANSCODE";
inline constexpr const wchar_t* kGeneral = L"GENERAL";

// Keys of RESOLUTION and CODEC.
inline constexpr const wchar_t* kCaptureKey = L"capture";
inline constexpr const wchar_t* kTranscodeKey = L"transcode";
// Keys of CODECS_CAPTURE and CODECS_TRANSCODE.
inline constexpr const wchar_t* kX264 = L"x264";
inline constexpr const wchar_t* kX265 = L"x265";
inline constexpr const wchar_t* kH264 = L"h264";
inline constexpr const wchar_t* kH265 = L"h265";
inline constexpr const wchar_t* kAudio = L"audio";
inline constexpr const wchar_t* kAudioFade = L"audio_fade";
inline constexpr const wchar_t* kAudioNofade = L"audio_nofade";
// Keys of CAPTURE and TRANSCODE.
inline constexpr const wchar_t* kFade = L"fade";
inline constexpr const wchar_t* kPad = L"pad";
// Key of TRANSCODE, read when a batch starts and never written: the
// encoders' priority (settings/encoder_priority.h).
inline constexpr const wchar_t* kPriority = L"priority";
// Key of TRANSCODE: true = a batch leaves out the captures transcoded already.
inline constexpr const wchar_t* kSkipTranscoded = L"skip_transcoded";
// Key of GENERAL: true = music muted.
inline constexpr const wchar_t* kMusic = L"music";

inline constexpr int kDefaultCaptureResolution = 8;    // "3600*2880 (!)"
inline constexpr int kDefaultTranscodeResolution = 3;  // "7680*4320 (8K) (!)"
inline constexpr int kDefaultCaptureCodec = 0;         // "H.264 (CPU)"
inline constexpr int kDefaultTranscodeCodec = 1;       // "H.265 (CPU)"
inline constexpr bool kDefaultCaptureFade = false;
inline constexpr bool kDefaultCapturePad = false;
inline constexpr bool kDefaultTranscodeFade = true;
inline constexpr bool kDefaultTranscodePad = false;
inline constexpr bool kDefaultSkipTranscoded = false;
inline constexpr bool kDefaultMusicMuted = false;

// The emulator's file: only these keys are touched.
inline constexpr const wchar_t* kMisc = L"MISC";
inline constexpr const wchar_t* kTapeTraps = L"TapeTraps";
inline constexpr const wchar_t* kTapeAutoStart = L"TapeAutoStart";
inline constexpr const wchar_t* kAy = L"AY";
inline constexpr const wchar_t* kStereo = L"Stereo";
inline constexpr const wchar_t* kVideo = L"VIDEO";
inline constexpr const wchar_t* kFfmpegExec = L"ffmpeg.exec";
inline constexpr const wchar_t* kBorder = L"Border";
inline constexpr const wchar_t* kVideoMode = L"video";
inline constexpr const wchar_t* kDriver = L"driver";
inline constexpr const wchar_t* kFfmpegParm = L"ffmpeg.parm";
inline constexpr const wchar_t* kFfmpegVout = L"ffmpeg.vout";

inline constexpr bool kDefaultTapeTraps = false;
inline constexpr bool kDefaultTapeAutoStart = false;
inline constexpr const wchar_t* kDefaultStereo = L"ABC";

}  // namespace tavi::keys

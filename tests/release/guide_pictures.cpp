// Takes the user guide's pictures of the real program, in the scenes the
// guide describes, and says where each control is so the callouts can point
// at them.
//
//   tavi_guide_pictures.exe BASE OUT
//
// BASE is the folder the scenes are set up in, one after another, as a user
// would lay it out (it is emptied first); OUT receives the pictures as BMP and
// pictures.txt, one line per picture or control:
//   picture NAME.bmp WIDTH HEIGHT CLIENT-WIDTH CLIENT-HEIGHT
//   control NAME LEFT TOP WIDTH HEIGHT CAPTION       (in the picture of NAME)
// TAVI_FFMPEG_DIR names the real FFmpeg tools. Exit code 0 when every scene
// showed what its picture is meant to show; each step is printed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base_folder.h"
#include "uia.h"

namespace fs = std::filesystem;
using namespace tavi::test;

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

void Require(bool held, const char* what) {
  std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!held) throw std::runtime_error(what);
}

class Scenes {
 public:
  Scenes(fs::path base, fs::path out, fs::path ffmpeg) : base_(std::move(base)), out_(std::move(out)), ffmpeg_(std::move(ffmpeg)) {
    fs::create_directories(out_);
    list_.open(out_ / L"pictures.txt", std::ios::binary | std::ios::trunc);
  }

  // A new user's first start: the real FFmpeg, no NVIDIA GPU, one captured
  // clip waiting. Every control is listed for the callouts.
  void IdleWindow() {
    LayOut(/*realFfmpeg=*/true);
    MakeClip(L"video_05.03.2024_14-07-09_1.mp4");
    Program program(Exe(), base_.wstring());
    const HWND window = ShownWindow(program);
    Require(IsShown(FindControl(window, L"NVIDIA NVENC NOT detected")), "no NVENC without an NVIDIA GPU");
    Require(IsWindowEnabled(FindControl(window, L"Transcode captured video")) != FALSE,
            "\"Transcode captured video\" is enabled for the captured clip");
    Picture(L"window", window);
    RECT frame{};
    GetWindowRect(window, &frame);
    for (HWND control : ChildrenOf(window)) {
      if (!IsShown(control)) continue;
      const std::wstring caption = CaptionOf(control);
      const std::wstring cls = ClassOf(control);
      if (caption.empty() && cls != L"TavimorunderPicture") continue;
      RECT r{};
      GetWindowRect(control, &r);
      list_ << "control window " << r.left - frame.left << ' ' << r.top - frame.top << ' ' << r.right - r.left << ' '
            << r.bottom - r.top << ' ' << Utf8(caption.empty() ? L"(picture)" : caption) << '\n';
    }
  }

  // A computer whose graphics card encodes with NVENC, played by the stand-in
  // encoder that writes a test video for both NVENC encoders.
  void NvencDetected() {
    LayOut(/*realFfmpeg=*/false);
    fs::copy_file(BinDir() / L"tavi_fake_encoder.exe", base_ / L"ffmpeg\\ffmpeg64.exe");
    std::ofstream(base_ / L"ffmpeg\\encoder_behaviour.txt") << "h264_nvenc=works\nhevc_nvenc=works\n";
    std::ofstream(base_ / L"ffmpeg\\cuda.jpg") << "a picture";
    Program program(Exe(), base_.wstring());
    const HWND window = ShownWindow(program);
    Require(IsShown(FindControl(window, L"NVIDIA NVENC detected")), "NVENC detected");
    Require(IsWindowEnabled(FindInGroup(window, L"Codec for transcode", L"H.265 (NVENC)")) != FALSE,
            "the NVENC codecs can be chosen");
    Picture(L"nvenc-detected", window);
  }

  // A batch with a capture that was cut off: the closing box names it and its log.
  void ClosingBoxWithAFailedFile() {
    LayOut(/*realFfmpeg=*/true);
    MakeClip(L"video_05.03.2024_14-07-09_1.mp4");
    const fs::path cutOff = base_ / L"capture_video\\video_05.03.2024_14-12-40_1.mp4";
    std::ofstream(cutOff, std::ios::binary) << std::string(4096, 'x');
    SetLocalWriteTime(cutOff.wstring(), 2024, 3, 5, 14, 13, 2);
    std::ofstream(base_ / L"tavimorunder.ini", std::ios::binary)
        << "[RESOLUTION]\r\ntranscode=0\r\n[CODEC]\r\ntranscode=0\r\n[CODECS_TRANSCODE]\r\n"
           "x264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25\r\n[TRANSCODE]\r\nfade=0\r\n";
    Program program(Exe(), base_.wstring());
    const HWND window = ShownWindow(program);
    Require(PressAsync(FindControl(window, L"Transcode captured video")), "\"Transcode captured video\" pressed");
    const auto box = program.WaitForMessageBox(300s);
    Require(box.has_value(), "the batch ends with the closing box");
    Require(box->text.find(L"video_05.03.2024_14-12-40_1.mp4") != std::wstring::npos, "the box names the failed file");
    PumpMessagesFor(500ms);
    Picture(L"closing-box", box->hwnd);
    AnswerMessageBox(*box, IDOK);
  }

 private:
  std::wstring Exe() const { return (base_ / L"Tavimorunder.exe").wstring(); }

  void LayOut(bool realFfmpeg) {
    std::error_code ignored;
    fs::remove_all(base_, ignored);
    for (const wchar_t* folder : {L"ffmpeg", L"UNREAL", L"capture_video", L"transcode_video"})
      fs::create_directories(base_ / folder);
    fs::copy_file(BinDir() / L"Tavimorunder.exe", base_ / L"Tavimorunder.exe");
    fs::copy_file(BinDir() / L"Unreal.exe", base_ / L"UNREAL\\Unreal.exe");
    if (realFfmpeg) {
      for (const wchar_t* tool : {L"ffmpeg64.exe", L"ffprobe.exe"}) fs::copy_file(ffmpeg_ / tool, base_ / L"ffmpeg" / tool);
    }
  }

  // The capture that started at 14:07:09 on 5 March 2024, as the emulator
  // names it, last written when it was stopped a minute later.
  void MakeClip(const std::wstring& name) const {
    const fs::path clip = base_ / L"capture_video" / name;
    RunTool(ffmpeg_ / L"ffmpeg64.exe",
            L"-v error -f lavfi -i testsrc=size=360x288:rate=25 -f lavfi -i sine=frequency=440 -t 2 -pix_fmt yuv420p "
            L"-shortest \"" + clip.wstring() + L"\"");
    Require(fs::exists(clip), "a captured clip made with the real FFmpeg");
    SetLocalWriteTime(clip.wstring(), 2024, 3, 5, 14, 8, 16);
  }

  // The window once its first scan has run and the intro shows the mascot.
  static HWND ShownWindow(const Program& program) {
    const HWND window = program.WaitForWindow(L"TForm1", 120s);
    Require(window != nullptr, "the program shows its window");
    Require(WaitForStartUpChecks(window, 60s), "the NVENC test encodes end");
    PumpMessagesFor(2500ms);
    return window;
  }

  void Picture(const std::wstring& name, HWND window) {
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    const std::wstring file = name + L".bmp";
    Require(SaveWindowScreenshot(window, (out_ / file).wstring()), "picture taken");
    list_ << "picture " << Utf8(file) << ' ' << frame.right - frame.left << ' ' << frame.bottom - frame.top << ' '
          << client.right << ' ' << client.bottom << '\n';
    list_.flush();
  }

  fs::path base_, out_, ffmpeg_;
  std::ofstream list_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tavi_guide_pictures.exe BASE OUT\n");
    return 2;
  }
  wchar_t ffmpeg[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"TAVI_FFMPEG_DIR", ffmpeg, MAX_PATH)) {
    std::fprintf(stderr, "guide pictures: TAVI_FFMPEG_DIR names no folder\n");
    return 2;
  }
  try {
    Scenes scenes(argv[1], argv[2], ffmpeg);
    scenes.IdleWindow();
    scenes.NvencDetected();
    scenes.ClosingBoxWithAFailedFile();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "guide pictures: %s\n", error.what());
    return 1;
  }
}

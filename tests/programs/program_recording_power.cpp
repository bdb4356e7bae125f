// The program as it ships, but for the computer's power: what it would ask
// of the system when a batch is done is written, one line a request, into
// "power_actions.txt" beside it instead, and each second of the countdown
// before it lasts a tenth of a second. The end-to-end tests run this build in place of the
// real one where a batch ends in sleep or a shutdown.
#include <windows.h>

#include <fstream>
#include <string>

#include "app/program.h"

namespace {

class RecordingPowerControl : public tavi::ui::PowerControl {
 public:
  std::wstring Apply(tavi::PowerAction action) override {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"power_actions.txt";
    std::ofstream(path.c_str(), std::ios::app | std::ios::binary) << (action == tavi::PowerAction::kSleep ? "sleep\n" : "shut down\n");
    return {};
  }
  unsigned CountdownTickMs() const override { return 100; }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RecordingPowerControl power;
  return tavi::RunProgram(power);
}

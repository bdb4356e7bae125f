#pragma once
// What the computer does once a batch is done, as the "When done" choice
// asks: nothing (the choice at every start, never stored), sleep or shut
// down, after a countdown the user can cancel. Only a batch that ran to its
// end calls for it.
#include <optional>
#include <string>

#include "transcode/batch_runner.h"

namespace tavi {

// The choice's items, in order.
enum class WhenDone { kNothing, kSleep, kShutDown };
inline constexpr const wchar_t* kWhenDoneItems[] = {L"Do nothing", L"Sleep", L"Shut down"};

enum class PowerAction { kSleep, kShutDown };

// How long the countdown before the action runs.
inline constexpr int kWhenDoneCountdownSeconds = 60;

// The action `chosen` calls for at the end of the batch of `report`, which no
// error and no close ended: none when it was stopped or abandoned.
std::optional<PowerAction> PowerActionAfter(WhenDone chosen, const TranscodeBatchReport& report);

// The countdown box's text with `secondsLeft` to go.
std::wstring CountdownText(PowerAction action, int secondsLeft);

// The error that a refused action gives, before the system's reason.
std::wstring PowerActionFailedText(PowerAction action, const std::wstring& reason);

}  // namespace tavi

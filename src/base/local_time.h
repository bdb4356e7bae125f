#pragma once
// The platform's calendar time as the portable type.
#include <windows.h>

#include "base/calendar_time.h"

namespace tavi {

inline CalendarTime CalendarTimeOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

inline CalendarTime LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return CalendarTimeOf(now);
}

}  // namespace tavi

/*
 * Builds the file name stamp from zero-padded numbers, with no locale involved.
 */
#include "base/calendar_time.h"

namespace tavi {

namespace {

// Zero-padded to at least `width` digits.
std::wstring Padded(int value, std::size_t width) {
  // The sign is set aside so that the zeros go between it and the digits: -5 at width 2 becomes
  // "-05".
  std::wstring digits = std::to_wstring(value < 0 ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
  return value < 0 ? L"-" + digits : digits;
}

}  // namespace

std::wstring FileNameTimeStamp(const CalendarTime& time) {
  return Padded(time.day, 2) + L"." + Padded(time.month, 2) + L"." + Padded(time.year, 4) + L"_" +
         Padded(time.hour, 2) + L"-" + Padded(time.minute, 2) + L"-" + Padded(time.second, 2);
}

}  // namespace tavi

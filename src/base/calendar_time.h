#pragma once
// A local date and time as the calendar shows it, free of any platform type.
#include <string>

namespace tavi {

struct CalendarTime {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// "dd.mm.yyyy_hh-mm-ss", zero-padded, the same in every locale: the stamp in
// captured and transcoded file names.
std::wstring FileNameTimeStamp(const CalendarTime& time);

}  // namespace tavi

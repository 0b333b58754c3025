#include "editing/day_rows.h"

#include "planning/calendar.h"
#include "planning/day_csv.h"

#include <cstdio>

namespace l5::editing {

std::string DayColumnTitle(int column) {
  if (column == kDateColumn) return "Дата";
  return "Канал " + std::to_string(column - kFirstChannelColumn + 1);
}

std::string DayDateText(int year, std::size_t day) {
  const planning::PlanDate date = planning::DateOfIndex(year, day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%d", date.day, date.month, date.year);
  return text;
}

bool IsHolidayRow(int year, std::size_t day, const planning::Holidays& holidays) {
  return !holidays.Empty() && planning::IsHoliday(holidays, planning::DateOfIndex(year, day));
}

std::string DayDateText(int year, std::size_t day, const planning::Holidays& holidays) {
  std::string text = DayDateText(year, day);
  if (IsHolidayRow(year, day, holidays)) text += ", праздник";
  return text;
}

std::string OnTimesText(const planning::Intervals& on) {
  if (on.empty()) return "выключен";
  if (on.size() == 1 && on.front().first == 0 && on.front().second >= kTicksPerDay) {
    return "весь день";
  }
  std::string text;
  for (const auto& [from, to] : on) {
    if (!text.empty()) text += ", ";
    text += planning::ClockTime(from) + "–" + planning::ClockTime(to);
  }
  return text;
}

std::string DayDateTip(int year, std::size_t day, std::size_t days) {
  if (day + 1 == days && !planning::IsLeapYear(year)) {
    return "В невисокосном году 31 декабря записано дважды, днями 364 и 365";
  }
  return {};
}

}  // namespace l5::editing

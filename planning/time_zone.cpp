#include "planning/time_zone.h"

namespace l5::planning {
namespace {

constexpr double kChangeUtcMinute = 60;  // 01:00 UTC

// Minutes from 00:00 UTC of `date` to 01:00 UTC of `change`; both in one year.
double MinutesUntil(const PlanDate& date, const PlanDate& change) {
  auto dayOfYear = [](const PlanDate& d) {
    int days = d.day;
    for (int month = 1; month < d.month; ++month) days += DaysInMonth(d.year, month);
    return days;
  };
  return (dayOfYear(change) - dayOfYear(date)) * 1440.0 + kChangeUtcMinute;
}

}  // namespace

int OffsetAt(const TimeZone& zone, const PlanDate& date, double utcMinutes) {
  if (zone.daylightSaving == DaylightSaving::None) return zone.utcOffsetMinutes;
  const double fromStart = MinutesUntil(date, LastSunday(date.year, 3));
  const double fromEnd = MinutesUntil(date, LastSunday(date.year, 10));
  const bool summer = utcMinutes >= fromStart && utcMinutes < fromEnd;
  return zone.utcOffsetMinutes + (summer ? 60 : 0);
}

bool ClocksChangeOn(const TimeZone& zone, const PlanDate& date) {
  return zone.daylightSaving == DaylightSaving::European &&
         (date == LastSunday(date.year, 3) || date == LastSunday(date.year, 10));
}

}  // namespace l5::planning

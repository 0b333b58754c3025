// Local time of a plan: a fixed offset from UTC and, optionally, the European
// daylight saving rule (from the last Sunday of March to the last Sunday of
// October, changing at 01:00 UTC).
//
/// The plan's times are local wall-clock times, as the people who read the
/// timer's clock see them: on a daylight saving day a sunset is an hour later
/// by the clock than by standard time, and a fixed time stays where it is.
#pragma once

#include "planning/calendar.h"

namespace l5::planning {

enum class DaylightSaving { None, European };

struct TimeZone {
  int utcOffsetMinutes = 0;  ///< standard time, e.g. 180 for UTC+3
  DaylightSaving daylightSaving = DaylightSaving::None;
  friend bool operator==(const TimeZone&, const TimeZone&) = default;
};

/// The offset from UTC, in minutes, in force at `utcMinutes` after 00:00 UTC
/// of `date` (which may lie outside 0 to 1440).
int OffsetAt(const TimeZone& zone, const PlanDate& date, double utcMinutes);

/// Whether the clocks change on `date`.
bool ClocksChangeOn(const TimeZone& zone, const PlanDate& date);

}  // namespace l5::planning

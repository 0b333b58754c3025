// Local time of a plan: either a zone of the tz database by its name
// ("Europe/Moscow", "America/New_York"), with every offset and clock change
// that database knows, or a fixed offset from UTC with, optionally, the
// European daylight saving rule (from the last Sunday of March to the last
// Sunday of October, changing at 01:00 UTC).
//
/// The plan's times are local wall-clock times, as the people who read the
/// timer's clock see them: on a daylight saving day a sunset is an hour later
/// by the clock than by standard time, and a fixed time stays where it is.
#pragma once

#include "planning/calendar.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace l5::planning {

enum class DaylightSaving { None, European };

struct TimeZone {
  TimeZone() = default;
  TimeZone(int offsetMinutes, DaylightSaving rule = DaylightSaving::None)
      : utcOffsetMinutes(offsetMinutes), daylightSaving(rule) {}

  int utcOffsetMinutes = 0;  ///< standard time, e.g. 180 for UTC+3
  DaylightSaving daylightSaving = DaylightSaving::None;
  /// A zone of the tz database. When set, the two fields above are not used.
  std::string name;
  friend bool operator==(const TimeZone&, const TimeZone&) = default;
};

/// The zone of the tz database called `name`.
TimeZone NamedZone(std::string name);

/// Whether zones by name can be used: the places module (places_module.h),
/// or on Windows the places data, loads; the first call loads it.
bool NamedZonesAvailable();

/// Whether the tz database has a zone called `name`; never without it.
bool KnownZone(const std::string& name);

/// The names of the tz database's zones, sorted; none without it.
std::vector<std::string> ZoneNames();

/// What makes `zone` unusable, as a sentence, or nothing: an offset beyond
/// ±14 hours, a name the tz database does not know, or a name when the
/// places module cannot be loaded ("places and zones are not available:
/// REASON").
std::optional<std::string> ProblemInZone(const TimeZone& zone);

/// The offset from UTC, in minutes, in force at `utcMinutes` after 00:00 UTC
/// of `date` (which may lie outside 0 to 1440). Throws std::invalid_argument
/// for a zone ProblemInZone refuses.
int OffsetAt(const TimeZone& zone, const PlanDate& date, double utcMinutes);

/// Whether the clocks change on `date`: the clock reading just before the
/// change falls on that date. Never for a named zone without the places
/// module; throws std::invalid_argument for a name it does not know.
bool ClocksChangeOn(const TimeZone& zone, const PlanDate& date);

/// The offset of standard time in `year`, in minutes: the zone's own for an
/// offset, and for a zone by name the smaller of those at noon UTC on
/// 1 January and 1 July, so that a southern summer does not count as the
/// zone's own time. 0 for a zone ProblemInZone refuses (the plan's problem
/// says why).
int StandardOffset(const TimeZone& zone, int year);

struct ClockChange {
  PlanDate date;
  std::size_t day;  ///< the plan's day index, 0 to 365
};

/// The days of `year` on which the clocks change, in the year's order.
std::vector<ClockChange> ClockChangesIn(const TimeZone& zone, int year);

}  // namespace l5::planning

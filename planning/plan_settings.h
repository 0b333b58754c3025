// What a user sets to make a year plan: where, in which time zone, which
// year, and for each of the three channels when it is on.
#pragma once

#include "conversion/channels.h"
#include "planning/calendar.h"
#include "planning/night_rules.h"
#include "planning/sun_times.h"
#include "planning/time_zone.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace l5::planning {

enum class ChannelMode {
  Off,         ///< never on
  DuskToDawn,  ///< on at sunset + an offset, off at sunrise + an offset
  Fixed,       ///< on and off at fixed wall-clock times
};

/// A stretch of the night in which the channel is off whatever its mode,
/// in minutes after local midnight; `from` after `to` spans midnight. It
/// holds in the nights (night_rules.h) of the weekdays named, never in a
/// holiday's: a cut-off from 12:00 on is in the evening of its night, one
/// before 12:00 in the morning after.
struct NightCutOff {
  int fromMinute = 60;  // 01:00
  int toMinute = 300;   // 05:00
  Weekdays nights = kEveryWeekday;
  friend bool operator==(const NightCutOff&, const NightCutOff&) = default;
};

/// Calendar days, first to last inclusive, on which the channel is forced
/// on or off all day. Later exceptions win over earlier ones.
struct DateException {
  PlanDate from;
  PlanDate to;
  bool on = false;
  friend bool operator==(const DateException&, const DateException&) = default;
};

struct ChannelSettings {
  ChannelMode mode = ChannelMode::Off;
  int onOffsetMinutes = 0;   ///< after sunset (negative: before)
  int offOffsetMinutes = 0;  ///< after sunrise
  double depression = kStandardDepression;
  int fixedOnMinute = 18 * 60;
  int fixedOffMinute = 6 * 60;
  std::optional<NightCutOff> cutOff;
  std::vector<DateException> exceptions;
  /// The days the channel works, by their nights (night_rules.h); nothing:
  /// every day. A stretch of a fixed-time channel is the day's it begins on.
  /// On other days the channel is off, unless an exception says otherwise.
  std::optional<WorkingDays> days;
  /// What the channel's lamps take when on, in kW, for its energy; nothing:
  /// not known. It changes nothing in the plan.
  std::optional<double> loadKw;
  friend bool operator==(const ChannelSettings&, const ChannelSettings&) = default;
};

struct PlanSettings {
  int year = 2027;
  /// The name the place was found under (see places.h), shown to the user;
  /// the coordinates and the zone are what count.
  std::string place;
  double latitude = 55.75;   ///< degrees, north positive
  double longitude = 37.62;  ///< degrees, east positive
  TimeZone zone{180, DaylightSaving::None};
  std::array<ChannelSettings, kChannels> channels;
  Holidays holidays;
  friend bool operator==(const PlanSettings&, const PlanSettings&) = default;
};

/// A plan to start from: channel 1 from dusk to dawn, the others off.
PlanSettings DefaultSettings(int year);

/// The setting a problem is about.
enum class PlanField {
  Year,
  Latitude,        ///< degrees
  Longitude,       ///< degrees
  UtcOffset,       ///< minutes
  OnOffset,        ///< minutes after dusk
  OffOffset,       ///< minutes after dawn
  Depression,      ///< degrees
  FixedOn,         ///< minute of the day
  FixedOff,        ///< minute of the day
  CutOffFrom,      ///< minute of the day
  CutOffTo,        ///< minute of the day
  Load,            ///< kW
  ExceptionDates,  ///< a date exception whose last day comes before its first
  ZoneName,        ///< a zone the tz database lacks, or any zone by name without one
};

/// Something out of range in plan settings, for each front end to put in its
/// own words: which channel (none for the plan as a whole), which setting,
/// its value and the range it must lie in (`lowest` to `highest` inclusive;
/// minutes of the day run from 0 to 1439). For ExceptionDates the value and
/// range mean nothing and `from` and `to` are the exception's dates; for
/// ZoneName `zoneName` is the name (NamedZonesAvailable tells whether the
/// build knows any).
struct PlanProblem {
  std::optional<int> channel;  ///< 0 to 2
  PlanField field = PlanField::Year;
  double value = 0;
  double lowest = 0;
  double highest = 0;
  PlanDate from;
  PlanDate to;
  std::string zoneName;  ///< for ZoneName

  static PlanProblem OutOfRange(std::optional<int> channel, PlanField field, double value,
                                double lowest, double highest);
  static PlanProblem UnknownZone(std::string name);
  static PlanProblem EndsBeforeItBegins(int channel, const PlanDate& from, const PlanDate& to);
  friend bool operator==(const PlanProblem&, const PlanProblem&) = default;
};

/// The first thing out of range, or nothing when all is well.
std::optional<PlanProblem> ProblemIn(const PlanSettings& settings);

}  // namespace l5::planning

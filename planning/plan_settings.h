// What a user sets to make a year plan: where, in which time zone, which
// year, and for each of the three channels when it is on.
#pragma once

#include "conversion/channels.h"
#include "planning/calendar.h"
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
/// in minutes after local midnight; `from` after `to` spans midnight.
struct NightCutOff {
  int fromMinute = 60;  // 01:00
  int toMinute = 300;   // 05:00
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
  friend bool operator==(const PlanSettings&, const PlanSettings&) = default;
};

/// A plan to start from: channel 1 from dusk to dawn, the others off.
PlanSettings DefaultSettings(int year);

/// The first thing out of range, as a sentence, or nothing when all is well.
std::optional<std::string> ProblemIn(const PlanSettings& settings);

}  // namespace l5::planning

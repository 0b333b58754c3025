// The limits of a plan's settings, each written once: the settings reader,
// the zone code, l5s, the editor's typed numbers and the settings' schema
// test all take them from here, so that a value one of them accepts is never
// refused by another.
#pragma once

namespace l5::planning {

/// The years a plan can be made for.
inline constexpr int kFirstPlanYear = 1901;
inline constexpr int kLastPlanYear = 2099;

/// Degrees either side of the equator and of Greenwich.
inline constexpr double kLargestLatitude = 90;
inline constexpr double kLargestLongitude = 180;

/// A zone's standard offset from UTC, in minutes: -14:00 to +14:00.
inline constexpr int kLargestUtcOffsetMinutes = 14 * 60;
inline constexpr int kSmallestUtcOffsetMinutes = -kLargestUtcOffsetMinutes;

/// A channel's offset from dusk or dawn, in minutes either way.
inline constexpr int kLargestSunOffsetMinutes = 12 * 60;

/// The Sun's depression below the horizon that counts as dusk and dawn, in
/// degrees (negative: its centre still above the horizon).
inline constexpr double kSmallestDepression = -5;
inline constexpr double kLargestDepression = 18;

/// A channel's load, in kW: nothing up to a town's feeder.
inline constexpr double kSmallestLoadKw = 0;
inline constexpr double kLargestLoadKw = 10000;

/// A time of day in minutes after midnight: 00:00 to 23:59.
inline constexpr int kLastMinuteOfDay = 24 * 60 - 1;

}  // namespace l5::planning

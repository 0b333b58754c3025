// Sunrise and sunset for a place and a date.
#pragma once

namespace l5::planning {

/// Depression of the Sun's centre below the horizon that counts as rise or
/// set: the standard one (refraction and the Sun's radius) and civil twilight.
inline constexpr double kStandardDepression = 0.833;
inline constexpr double kCivilDepression = 6.0;

struct SunDay {
  enum class Kind {
    RisesAndSets,  ///< both times below are valid
    AlwaysUp,      ///< the Sun stays above the depression all day (polar day)
    AlwaysDown,    ///< it stays below all day (polar night)
  };
  Kind kind = Kind::RisesAndSets;
  /// Minutes after 00:00 UTC of the date; may lie outside 0..1440 where the
  /// event falls on the UTC day before or after.
  double sunriseUtc = 0;
  double sunsetUtc = 0;
};

/// Rise and set on the Gregorian date at latitude and longitude in degrees
/// (north and east positive) for a depression in degrees.
///
/// The events are the ones either side of the local solar noon of the date,
/// from NOAA's solar position formulas (after Meeus), re-evaluated at each
/// event; within ±65° of latitude they agree with a full ephemeris to well
/// under a minute.
///
/// The Sun's declination at local noon decides polar day and night: when it
/// keeps the Sun above -depression all day the result is AlwaysUp, when it
/// keeps it below, AlwaysDown; the times are then 0. Close to that boundary the
/// declination at the event itself may leave the altitude just out of reach;
/// the event then goes to local midnight (or noon, for a Sun that barely
/// rises), so a RisesAndSets day always has both times.
SunDay SunTimes(int year, int month, int day, double latitude, double longitude,
                double depression = kStandardDepression);

}  // namespace l5::planning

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
SunDay SunTimes(int year, int month, int day, double latitude, double longitude,
                double depression = kStandardDepression);

}  // namespace l5::planning

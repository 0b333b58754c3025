// Where the Sun stands, and when it goes below or comes back above a given
// depression under the horizon.
#pragma once

#include "planning/calendar.h"

#include <optional>
#include <vector>

namespace l5::planning {

/// Depression of the Sun's centre below the horizon that counts as rise or
/// set: the standard one (refraction and the Sun's radius) and civil twilight.
inline constexpr double kStandardDepression = 0.833;
inline constexpr double kCivilDepression = 6.0;

/// A moment as minutes since 1970-01-01 00:00 UTC: one scale for the Sun's
/// events however many days they span.
using UtcMinutes = double;

/// 00:00 UTC of a Gregorian date.
UtcMinutes UtcMidnight(const PlanDate& date);

/// Altitude of the Sun's centre in degrees at latitude and longitude (north
/// and east positive), seen from the ground, without refraction: the
/// depressions allow for it. From NOAA's solar position formulas (after
/// Meeus), with the right ascension, sidereal time and the Sun's parallax
/// worked out in full; within about 0.01° of a full ephemeris from 1901 to
/// 2099.
double SunAltitude(UtcMinutes at, double latitude, double longitude);

/// A stretch of time in which the Sun's centre stands more than a depression
/// below the horizon: from its dusk (where it goes below) to its dawn (where
/// it comes back).
struct Darkness {
  UtcMinutes dusk = 0;
  UtcMinutes dawn = 0;
  friend bool operator==(const Darkness&, const Darkness&) = default;
};

/// Every stretch of darkness under `depression` degrees that overlaps
/// [from, to), in time order. A stretch already under way at `from` starts
/// there, one still going on at `to` ends there.
///
/// The altitude is taken every few minutes and at each upper and lower
/// culmination, where it turns, so that a Sun that dips under the depression
/// (or climbs over it) for a few minutes only is still seen. Each crossing is
/// then found by bisection to well under a second. The side of each sample
/// is the one the full formula gives, found quickly (docs/sun-times.md), and
/// samples where the Sun is too far from the depression to have crossed it
/// are not taken. Nothing is decided from the Sun at noon: a night whose Sun
/// never reaches the depression has no darkness, a polar night is one long
/// stretch.
std::vector<Darkness> DarknessBetween(double latitude, double longitude, double depression,
                                      UtcMinutes from, UtcMinutes to);

/// Rise and set of one date, for display and for checking: the rise is where
/// the Sun comes above `depression` in the 12 hours before its upper
/// culmination on the date, the set where it goes below in the 12 hours
/// after. Minutes after 00:00 UTC of the date; they may lie outside 0..1440
/// where the event falls on the UTC day before or after.
struct SunDay {
  std::optional<double> sunriseUtc;  ///< none: the Sun did not come up before its noon
  std::optional<double> sunsetUtc;   ///< none: it does not go down again before its midnight
  bool upAtNoon = false;             ///< above the depression at its culmination
};

SunDay SunTimes(int year, int month, int day, double latitude, double longitude,
                double depression = kStandardDepression);

}  // namespace l5::planning

#include "planning/sun_times.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace l5::planning {
namespace {

constexpr double kMinutesPerDay = 1440.0;
// The Earth turns 1° in 4 minutes of time.
constexpr double kMinutesPerDegree = 4.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianCentury = 36525.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's
// days_from_civil). Integer arithmetic keeps it exact for any year.
long DaysFromCivil(int year, int month, int day) {
  const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Julian day number at 00:00 UTC of the date.
double JulianDayAtMidnight(int year, int month, int day) {
  constexpr double kJulianDayOfUnixEpoch = 2440587.5;
  return kJulianDayOfUnixEpoch + static_cast<double>(DaysFromCivil(year, month, day));
}

// What the rise and set need from the Sun's position at one instant.
struct SolarPosition {
  double declination;     // degrees
  double equationOfTime;  // minutes, apparent minus mean solar time
};

// NOAA's low-precision solar position (Meeus, "Astronomical Algorithms",
// ch. 25 and 28): about 0.01° in declination from 1901 to 2099, far finer
// than a lighting timer needs.
SolarPosition SolarPositionAt(double julianDay) {
  const double t = (julianDay - kJ2000) / kDaysPerJulianCentury;

  const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
  const double meanAnomaly = Radians(357.52911 + t * (35999.05029 - 0.0001537 * t));
  const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);

  const double centre = std::sin(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        std::sin(2 * meanAnomaly) * (0.019993 - 0.000101 * t) +
                        std::sin(3 * meanAnomaly) * 0.000289;
  // Nutation and aberration, folded into the longitude and the obliquity.
  const double omega = Radians(125.04 - 1934.136 * t);
  const double apparentLongitude =
      Radians(meanLongitude + centre - 0.00569 - 0.00478 * std::sin(omega));

  const double meanObliquity =
      23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double obliquity = Radians(meanObliquity + 0.00256 * std::cos(omega));

  const double declination = std::asin(std::sin(obliquity) * std::sin(apparentLongitude));

  const double l0 = Radians(meanLongitude);
  const double y = std::pow(std::tan(obliquity / 2), 2);
  const double e = eccentricity;
  const double m = meanAnomaly;
  const double equationOfTime = y * std::sin(2 * l0) - 2 * e * std::sin(m) +
                                4 * e * y * std::sin(m) * std::cos(2 * l0) -
                                0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);

  return {Degrees(declination), kMinutesPerDegree * Degrees(equationOfTime)};
}

// Cosine of the hour angle at which the Sun's centre stands `depression`
// degrees below the horizon. Outside [-1, 1] it never gets there.
double CosHourAngle(double latitude, double declination, double depression) {
  const double phi = Radians(latitude);
  const double delta = Radians(declination);
  return (std::cos(Radians(90.0 + depression)) - std::sin(phi) * std::sin(delta)) /
         (std::cos(phi) * std::cos(delta));
}

struct Place {
  double midnightJulianDay;
  double latitude;
  double longitude;
  double depression;
};

// Minutes after 00:00 UTC at which the Sun crosses the local meridian, for a
// given equation of time.
double SolarNoonUtc(const Place& place, double equationOfTime) {
  return kMinutesPerDay / 2 - kMinutesPerDegree * place.longitude - equationOfTime;
}

SolarPosition PositionAtMinute(const Place& place, double minutesUtc) {
  return SolarPositionAt(place.midnightJulianDay + minutesUtc / kMinutesPerDay);
}

// Rise (side -1) or set (side +1) for the noon hour angle `hourAngle`. The
// declination drifts by up to 0.4° a day, which moves a rise by minutes at high
// latitudes, so the position is taken again at the estimated event until the
// time settles. Near the polar boundary the altitude reachable at noon can be
// out of reach at the event's own declination; the clamp then leaves the event
// at local midnight (or noon) rather than losing it.
double EventUtc(const Place& place, double noonUtc, double hourAngle, int side) {
  constexpr int kMaxIterations = 5;
  constexpr double kSettledMinutes = 0.01;
  double event = noonUtc + side * kMinutesPerDegree * hourAngle;
  for (int i = 0; i < kMaxIterations; ++i) {
    const SolarPosition position = PositionAtMinute(place, event);
    const double cosHourAngle =
        CosHourAngle(place.latitude, position.declination, place.depression);
    const double next =
        SolarNoonUtc(place, position.equationOfTime) +
        side * kMinutesPerDegree * Degrees(std::acos(std::clamp(cosHourAngle, -1.0, 1.0)));
    const bool settled = std::abs(next - event) < kSettledMinutes;
    event = next;
    if (settled) break;
  }
  return event;
}

}  // namespace

SunDay SunTimes(int year, int month, int day, double latitude, double longitude,
                double depression) {
  const Place place{JulianDayAtMidnight(year, month, day), latitude, longitude, depression};

  // The mean solar noon is a close enough instant to find the true one.
  const double meanNoon = SolarNoonUtc(place, 0.0);
  const double noon = SolarNoonUtc(place, PositionAtMinute(place, meanNoon).equationOfTime);
  const SolarPosition atNoon = PositionAtMinute(place, noon);
  const double cosHourAngle = CosHourAngle(latitude, atNoon.declination, depression);

  SunDay result;
  if (cosHourAngle > 1.0) {
    result.kind = SunDay::Kind::AlwaysDown;
    return result;
  }
  if (cosHourAngle < -1.0) {
    result.kind = SunDay::Kind::AlwaysUp;
    return result;
  }
  const double hourAngle = Degrees(std::acos(cosHourAngle));
  result.sunriseUtc = EventUtc(place, noon, hourAngle, -1);
  result.sunsetUtc = EventUtc(place, noon, hourAngle, +1);
  return result;
}

}  // namespace l5::planning

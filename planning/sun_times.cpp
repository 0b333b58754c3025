#include "planning/sun_times.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace l5::planning {
namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr double kJulianDayOfUnixEpoch = 2440587.5;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianCentury = 36525.0;
// The Sun's hour angle grows by about 360° a day.
constexpr double kHourAngleDegreesPerMinute = 360.0 / kMinutesPerDay;
// Steps between samples of the altitude. Between two culminations the
// altitude only climbs or only falls, so the steps need not be fine; they
// keep the bisection short.
constexpr double kStepMinutes = 10.0;
// Crossings are refined until they are known to this many minutes.
constexpr double kCrossingPrecision = 1.0 / 600.0;  // 0.1 second

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Into (-180, 180].
double Wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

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

// Where the Sun stands for an observer at one instant.
struct SunState {
  double altitude;   // degrees
  double hourAngle;  // degrees, (-180, 180]: 0 at upper culmination
};

// NOAA's solar position (Meeus, "Astronomical Algorithms", ch. 25): the
// Sun's apparent longitude to about 0.01°. The right ascension and the
// declination follow from it exactly, the hour angle from the apparent
// sidereal time (ch. 12), which is where a truncated equation of time would
// lose seconds.
SunState SunStateAt(UtcMinutes at, double latitude, double longitude) {
  const double julianDay = kJulianDayOfUnixEpoch + at / kMinutesPerDay;
  const double days = julianDay - kJ2000;
  const double t = days / kDaysPerJulianCentury;

  const double meanLongitude = 280.46646 + t * (36000.76983 + t * 0.0003032);
  const double meanAnomaly = Radians(357.52911 + t * (35999.05029 - 0.0001537 * t));
  const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double centre = std::sin(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        std::sin(2 * meanAnomaly) * (0.019993 - 0.000101 * t) +
                        std::sin(3 * meanAnomaly) * 0.000289;
  const double trueAnomaly = meanAnomaly + Radians(centre);
  const double distance =  // astronomical units
      1.000001018 * (1 - eccentricity * eccentricity) / (1 + eccentricity * std::cos(trueAnomaly));

  // Nutation (its main term) and aberration, in the longitude and the obliquity.
  const double omega = Radians(125.04 - 1934.136 * t);
  const double nutationInLongitude = -0.00478 * std::sin(omega);
  const double apparentLongitude = Radians(meanLongitude + centre - 0.00569 + nutationInLongitude);
  const double meanObliquity =
      23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double obliquity = Radians(meanObliquity + 0.00256 * std::cos(omega));

  const double rightAscension =
      std::atan2(std::cos(obliquity) * std::sin(apparentLongitude), std::cos(apparentLongitude));
  const double declination = std::asin(std::sin(obliquity) * std::sin(apparentLongitude));

  const double meanSiderealTime =
      280.46061837 + 360.98564736629 * days + t * t * (0.000387933 - t / 38710000.0);
  const double apparentSiderealTime = meanSiderealTime + nutationInLongitude * std::cos(obliquity);
  const double hourAngle = Wrapped(apparentSiderealTime + longitude - Degrees(rightAscension));

  const double phi = Radians(latitude);
  const double sinAltitude = std::sin(phi) * std::sin(declination) +
                             std::cos(phi) * std::cos(declination) * std::cos(Radians(hourAngle));
  const double geocentric = Degrees(std::asin(std::clamp(sinAltitude, -1.0, 1.0)));
  // Seen from the ground rather than from the Earth's centre the Sun stands
  // lower by its parallax, 8.794" at one astronomical unit.
  const double parallax = 8.794 / 3600.0 / distance * std::cos(Radians(geocentric));
  return {geocentric - parallax, hourAngle};
}

// A sample of the altitude measured against the depression: negative is dark.
struct Sample {
  UtcMinutes at;
  double aboveDepression;
  bool Dark() const { return aboveDepression < 0; }
};

class Sky {
 public:
  Sky(double latitude, double longitude, double depression)
      : latitude_(latitude), longitude_(longitude), depression_(depression) {}

  SunState StateAt(UtcMinutes at) const { return SunStateAt(at, latitude_, longitude_); }
  Sample SampleOf(UtcMinutes at, const SunState& state) const {
    return {at, state.altitude + depression_};
  }
  Sample SampleAt(UtcMinutes at) const { return SampleOf(at, StateAt(at)); }

  // The moment between two samples of opposite sides where the Sun crosses.
  UtcMinutes Crossing(Sample a, Sample b) const {
    while (b.at - a.at > kCrossingPrecision) {
      const Sample middle = SampleAt((a.at + b.at) / 2);
      (middle.Dark() == a.Dark() ? a : b) = middle;
    }
    return (a.at + b.at) / 2;
  }

 private:
  double latitude_;
  double longitude_;
  double depression_;
};

}  // namespace

UtcMinutes UtcMidnight(const PlanDate& date) {
  return static_cast<double>(DaysFromCivil(date.year, date.month, date.day)) * kMinutesPerDay;
}

double SunAltitude(UtcMinutes at, double latitude, double longitude) {
  return SunStateAt(at, latitude, longitude).altitude;
}

std::vector<Darkness> DarknessBetween(double latitude, double longitude, double depression,
                                      UtcMinutes from, UtcMinutes to) {
  std::vector<Darkness> stretches;
  if (!(from < to)) return stretches;
  const Sky sky(latitude, longitude, depression);

  std::optional<UtcMinutes> darkSince;
  auto visit = [&](const Sample& before, const Sample& after) {
    if (before.Dark() == after.Dark()) return;
    const UtcMinutes crossing = sky.Crossing(before, after);
    if (after.Dark()) {
      darkSince = crossing;
    } else {
      stretches.push_back({darkSince.value_or(from), crossing});
      darkSince.reset();
    }
  };

  // Samples on a grid fixed in time, so that a stretch comes out the same
  // whatever the window it is asked for in.
  SunState state = sky.StateAt(from);
  Sample sample = sky.SampleOf(from, state);
  if (sample.Dark()) darkSince = from;
  for (UtcMinutes next = (std::floor(from / kStepMinutes) + 1) * kStepMinutes;;
       next += kStepMinutes) {
    const UtcMinutes end = std::min(next, to);
    const SunState endState = sky.StateAt(end);
    const Sample endSample = sky.SampleOf(end, endState);
    // Where the hour angle passes 0 or 180° the altitude turns: sample the
    // turn itself, so that a brief dip or rise between samples is not lost.
    const double h0 = state.hourAngle;
    double h1 = endState.hourAngle;
    if (h1 < h0 - 180) h1 += 360;  // passed from +180 to -180
    for (const double turn : {0.0, 180.0}) {
      if (h0 < turn && turn < h1) {
        const UtcMinutes at = sample.at + (turn - h0) / (h1 - h0) * (end - sample.at);
        const Sample culmination = sky.SampleAt(at);
        visit(sample, culmination);
        sample = culmination;
      }
    }
    visit(sample, endSample);
    state = endState;
    sample = endSample;
    if (end >= to) break;
  }
  if (darkSince) stretches.push_back({*darkSince, to});
  return stretches;
}

SunDay SunTimes(int year, int month, int day, double latitude, double longitude,
                double depression) {
  const UtcMinutes midnight = UtcMidnight({year, month, day});
  // From the mean solar noon to the true one.
  UtcMinutes noon = midnight + kMinutesPerDay / 2 - longitude / kHourAngleDegreesPerMinute;
  for (int i = 0; i < 2; ++i) {
    noon -= SunStateAt(noon, latitude, longitude).hourAngle / kHourAngleDegreesPerMinute;
  }
  SunDay result;
  result.upAtNoon = SunAltitude(noon, latitude, longitude) + depression >= 0;
  const double half = kMinutesPerDay / 2;
  for (const Darkness& dark :
       DarknessBetween(latitude, longitude, depression, noon - half, noon + half)) {
    if (dark.dawn < noon) result.sunriseUtc = dark.dawn - midnight;
    if (dark.dusk > noon && !result.sunsetUtc) result.sunsetUtc = dark.dusk - midnight;
  }
  return result;
}

}  // namespace l5::planning

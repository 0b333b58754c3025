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
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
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

// Where the Sun stands among the stars at one instant, the same for every
// observer.
struct SunPlace {
  double days;                 // since J2000.0
  double t;                    // Julian centuries since J2000.0
  double rightAscension;       // radians
  double declination;          // radians
  double nutationInLongitude;  // degrees
  double obliquity;            // radians
  double distance;             // astronomical units
};

// NOAA's solar position (Meeus, "Astronomical Algorithms", ch. 25): the
// Sun's apparent longitude to about 0.01°. The right ascension and the
// declination follow from it exactly.
SunPlace SunPlaceAt(UtcMinutes at) {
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
  return {days, t, rightAscension, declination, nutationInLongitude, obliquity, distance};
}

// The mean sidereal time at Greenwich, degrees, not wrapped.
constexpr double kSiderealAtJ2000 = 280.46061837;
constexpr double kSiderealPerDay = 360.98564736629;
// Its part that is not a straight line in time.
double SiderealDrift(double t) { return t * t * (0.000387933 - t / 38710000.0); }
double MeanSiderealTime(double days, double t) {
  return kSiderealAtJ2000 + kSiderealPerDay * days + SiderealDrift(t);
}

// The Sun seen from a place: the hour angle from the apparent sidereal time
// (Meeus ch. 12), which is where a truncated equation of time would lose
// seconds, and the altitude.
SunState SunStateAt(UtcMinutes at, double latitude, double longitude) {
  const SunPlace sun = SunPlaceAt(at);
  const double meanSiderealTime = MeanSiderealTime(sun.days, sun.t);
  const double apparentSiderealTime =
      meanSiderealTime + sun.nutationInLongitude * std::cos(sun.obliquity);
  const double hourAngle = Wrapped(apparentSiderealTime + longitude - Degrees(sun.rightAscension));

  const double phi = Radians(latitude);
  const double sinAltitude =
      std::sin(phi) * std::sin(sun.declination) +
      std::cos(phi) * std::cos(sun.declination) * std::cos(Radians(hourAngle));
  const double geocentric = Degrees(std::asin(std::clamp(sinAltitude, -1.0, 1.0)));
  // Seen from the ground rather than from the Earth's centre the Sun stands
  // lower by its parallax, 8.794" at one astronomical unit.
  const double parallax = 8.794 / 3600.0 / sun.distance * std::cos(Radians(geocentric));
  return {geocentric - parallax, hourAngle};
}

// Which side of the depression the Sun is on at one moment.
struct Sample {
  UtcMinutes at;
  bool dark;
};

// The altitude of the Sun against the depression, quickly and to within
// kQuickError, from the Sun's place among the stars taken every 12 hours and
// interpolated.
//
// A year of darkness takes the altitude tens of thousands of times, each a
// dozen sines and arc tangents for the Sun's place; that place moves by
// about a degree a day and smoothly, so a cubic through four places 12 hours
// apart gives it to about 1e-8°. What is left is the Earth's turn, one
// cosine. A quick value further than kQuickError from the depression tells
// the side the full formula would; a nearer one is taken again in full, so
// the crossings come out as the full formula puts them, to the last bit.
class QuickSky {
 public:
  // The sine of the altitude, against the formula in full: fifty times the
  // interpolation's error (at most 1.8e-10 in 1.2 million moments from 1901
  // to 2099 at every latitude), and still below the altitude's change in the
  // last steps of a bisection, so that few samples are taken again in full.
  static constexpr double kQuickError = 1e-8;  // sine of the altitude

  QuickSky(double latitude, double longitude, double depression, UtcMinutes from, UtcMinutes to)
      : longitude_(longitude),
        sinLatitude_(std::sin(Radians(latitude))),
        cosLatitude_(std::cos(Radians(latitude))),
        origin_((std::floor(from / kKnotMinutes) - 1) * kKnotMinutes) {
    const auto knots = static_cast<std::size_t>(std::ceil((to - origin_) / kKnotMinutes)) + 3;
    knots_.reserve(knots);
    double previousRightAscension = 0;
    for (std::size_t i = 0; i < knots; ++i) {
      const SunPlace sun = SunPlaceAt(origin_ + static_cast<double>(i) * kKnotMinutes);
      double rightAscension = Degrees(sun.rightAscension);
      // Unwrapped, so that the cubic runs through a steady climb.
      if (i > 0)
        rightAscension += 360.0 * std::round((previousRightAscension - rightAscension) / 360.0);
      previousRightAscension = rightAscension;
      // Where the Sun's centre stands at the depression seen from the ground:
      // its geocentric altitude x solves x - parallax(x) = -depression.
      const double parallax = 8.794 / 3600.0 / sun.distance;
      double atDepression = -depression;
      for (int step = 0; step < 3; ++step) {
        atDepression = -depression + parallax * std::cos(Radians(atDepression));
      }
      // The sidereal time's slow parts go with the right ascension, so
      // that what is left of it is a straight line.
      const double slowSidereal =
          SiderealDrift(sun.t) + sun.nutationInLongitude * std::cos(sun.obliquity);
      knots_.push_back({std::sin(sun.declination), std::cos(sun.declination),
                        rightAscension - slowSidereal, std::sin(Radians(atDepression))});
    }
  }

  struct Quick {
    double aboveDepression;  // sine of the altitude less that at the depression
    double hourAngle;        // degrees, (-180, 180]
  };

  Quick At(UtcMinutes at) const {
    const double u = (at - origin_) * (1 / kKnotMinutes);
    const double whole = std::floor(u);
    const double f = u - whole;
    const Knot* k = &knots_[static_cast<std::size_t>(whole) - 1];
    // Lagrange's cubic through the knots at -1, 0, 1 and 2.
    const double w0 = -f * (f - 1) * (f - 2) * (1.0 / 6);
    const double w1 = (f + 1) * (f - 1) * (f - 2) * 0.5;
    const double w2 = -(f + 1) * f * (f - 2) * 0.5;
    const double w3 = (f + 1) * f * (f - 1) * (1.0 / 6);
    auto cubic = [&](double Knot::*field) {
      return w0 * k[0].*field + w1 * k[1].*field + w2 * k[2].*field + w3 * k[3].*field;
    };
    // Rounded as the full formula rounds them: the Julian day's last bit is
    // 1e-7° of the Earth's turn.
    const double days = (kJulianDayOfUnixEpoch + at / kMinutesPerDay) - kJ2000;
    double hourAngle =
        kSiderealAtJ2000 + kSiderealPerDay * days + longitude_ - cubic(&Knot::rightAscension);
    hourAngle -= 360.0 * std::floor(hourAngle * (1 / 360.0) + 0.5);
    const double sinAltitude =
        sinLatitude_ * cubic(&Knot::sinDeclination) +
        cosLatitude_ * cubic(&Knot::cosDeclination) * std::cos(hourAngle * kRadiansPerDegree);
    return {sinAltitude - cubic(&Knot::sinAtDepression), hourAngle};
  }

  // How fast the sine of the altitude can change, per minute: the hour angle
  // grows by at most 0.2501° a minute and the declination changes by at most
  // 0.0003° a minute, and neither moves the altitude by more than itself (the
  // hour angle by no more than itself times the cosine of the latitude).
  double FastestChange() const { return Radians(cosLatitude_ * 0.2502 + 0.0003); }

 private:
  static constexpr double kKnotMinutes = 720;
  struct Knot {
    double sinDeclination;
    double cosDeclination;
    double rightAscension;  // degrees, unwrapped, less the sidereal time's slow parts
    double sinAtDepression;
  };

  double longitude_;
  double sinLatitude_;
  double cosLatitude_;
  UtcMinutes origin_;
  std::vector<Knot> knots_;
};

class Sky {
 public:
  Sky(double latitude, double longitude, double depression, UtcMinutes from, UtcMinutes to)
      : latitude_(latitude),
        longitude_(longitude),
        depression_(depression),
        quick_(latitude, longitude, depression, from, to) {}

  SunState StateAt(UtcMinutes at) const { return SunStateAt(at, latitude_, longitude_); }
  Sample SampleOf(UtcMinutes at, const SunState& state) const {
    return {at, state.altitude + depression_ < 0};
  }
  const QuickSky& Quick() const { return quick_; }

  // Whether the Sun is under the depression at `at`, as the full formula says.
  bool DarkAt(UtcMinutes at) const { return DarkAt(at, quick_.At(at)); }
  bool DarkAt(UtcMinutes at, const QuickSky::Quick& quick) const {
    if (std::abs(quick.aboveDepression) > QuickSky::kQuickError) return quick.aboveDepression < 0;
    return SampleOf(at, StateAt(at)).dark;
  }

  // The moment between two samples of opposite sides where the Sun crosses.
  UtcMinutes Crossing(Sample a, Sample b) const {
    while (b.at - a.at > kCrossingPrecision) {
      const Sample middle{(a.at + b.at) / 2, DarkAt((a.at + b.at) / 2)};
      (middle.dark == a.dark ? a : b) = middle;
    }
    return (a.at + b.at) / 2;
  }

 private:
  double latitude_;
  double longitude_;
  double depression_;
  QuickSky quick_;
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
  const Sky sky(latitude, longitude, depression, from, to);
  const QuickSky& quick = sky.Quick();

  std::optional<UtcMinutes> darkSince;
  auto visit = [&](const Sample& before, const Sample& after) {
    if (before.dark == after.dark) return;
    const UtcMinutes crossing = sky.Crossing(before, after);
    if (after.dark) {
      darkSince = crossing;
    } else {
      stretches.push_back({darkSince.value_or(from), crossing});
      darkSince.reset();
    }
  };

  // Samples on a grid fixed in time, so that a stretch comes out the same
  // whatever the window it is asked for in: `from`, then every step after
  // it, the last cut at `to`.
  const UtcMinutes firstStep = (std::floor(from / kStepMinutes) + 1) * kStepMinutes;
  const double lastPoint = firstStep >= to ? 1 : 1 + std::ceil((to - firstStep) / kStepMinutes);
  auto point = [&](double i) {
    return i == 0 ? from : std::min(firstStep + (i - 1) * kStepMinutes, to);
  };
  const double fastest = quick.FastestChange();

  double i = 0;
  UtcMinutes at = from;
  QuickSky::Quick now = quick.At(at);
  Sample sample{at, sky.DarkAt(at, now)};
  if (sample.dark) darkSince = from;
  while (i < lastPoint) {
    // Where the Sun is far from the depression it cannot reach it for a
    // while: every sample until then is on this side, and so is every
    // culmination between them, so none of them can cross.
    const double clear = std::abs(now.aboveDepression) - QuickSky::kQuickError;
    if (clear > 0) {
      const UtcMinutes reach = at + clear / fastest;
      double far = reach >= to ? lastPoint : 1 + std::floor((reach - firstStep) / kStepMinutes);
      far = std::min(far, lastPoint);
      if (far > i) {
        i = far;
        at = point(i);
        now = quick.At(at);
        sample.at = at;  // on the same side throughout
        continue;
      }
    }

    const UtcMinutes end = point(i + 1);
    const QuickSky::Quick then = quick.At(end);
    // Where the hour angle passes 0 or 180° the altitude turns: the full
    // formula samples the turn itself, so that a brief dip or rise between
    // samples is not lost. The quick hour angle is within a hair of the full
    // one; near a turn, the step is taken in full.
    constexpr double kNearTurn = 1e-3;  // degrees
    const double h0 = now.hourAngle;
    double h1 = then.hourAngle;
    if (h1 < h0 - 180) h1 += 360;  // passed from +180 to -180
    const bool nearTurn = (h0 - kNearTurn < 0 && 0 < h1 + kNearTurn) ||
                          (h0 - kNearTurn < 180 && 180 < h1 + kNearTurn) || h0 - kNearTurn < -180;
    if (nearTurn) {
      const SunState state = sky.StateAt(at);
      const SunState endState = sky.StateAt(end);
      const Sample endSample = sky.SampleOf(end, endState);
      Sample before = sky.SampleOf(at, state);
      const double s0 = state.hourAngle;
      double s1 = endState.hourAngle;
      if (s1 < s0 - 180) s1 += 360;
      for (const double turn : {0.0, 180.0}) {
        if (s0 < turn && turn < s1) {
          const UtcMinutes culminationAt = at + (turn - s0) / (s1 - s0) * (end - at);
          const Sample culmination = sky.SampleOf(culminationAt, sky.StateAt(culminationAt));
          visit(before, culmination);
          before = culmination;
        }
      }
      visit(before, endSample);
      sample = endSample;
    } else {
      const Sample endSample{end, sky.DarkAt(end, then)};
      visit(sample, endSample);
      sample = endSample;
    }
    i += 1;
    at = end;
    now = then;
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

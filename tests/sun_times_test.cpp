#include "planning/sun_times.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

// Reference times come from PyEphem 4.1.4 (Debian's python3-ephem, run with
// /usr/bin/python3), which integrates the Sun's apparent position on its own
// and shares no code with the formulas under test:
//
//   import ephem, math
//   def rise_set(lat, lon, ymd, depression):
//       o = ephem.Observer()
//       o.lat, o.lon = str(lat), str(lon)
//       o.pressure = 0  # no refraction: the depression already allows for it
//       o.horizon = ephem.degrees(math.radians(-depression))
//       midnight = ephem.Date(ymd)
//       o.date = midnight + 0.5 - lon / 360  # local mean noon of the date
//       sun = ephem.Sun()
//       return ((o.previous_rising(sun, use_center=True) - midnight) * 1440,
//               (o.next_setting(sun, use_center=True) - midnight) * 1440)
//
// called once per row, e.g. rise_set(55.75, 37.62, (2024, 6, 20), 0.833).
// The rows without times are those where it raises AlwaysUpError or
// NeverUpError.

namespace l5::planning {
namespace {

using Kind = SunDay::Kind;

struct Date {
  int year;
  int month;
  int day;
};

struct Where {
  const char* place;
  double latitude;
  double longitude;
  Date date;
  double depression;
};

struct TimedCase {
  Where where;
  double sunrise;  // minutes after 00:00 UTC of the date
  double sunset;
};

SunDay Compute(const Where& w) {
  return SunTimes(w.date.year, w.date.month, w.date.day, w.latitude, w.longitude, w.depression);
}

std::string Describe(const Where& w) {
  return std::string(w.place) + " " + std::to_string(w.date.year) + "-" +
         std::to_string(w.date.month) + "-" + std::to_string(w.date.day) + " depression " +
         std::to_string(w.depression);
}

void ExpectTimes(const TimedCase& c, double tolerance) {
  SCOPED_TRACE(Describe(c.where));
  const SunDay sun = Compute(c.where);
  ASSERT_EQ(sun.kind, Kind::RisesAndSets);
  EXPECT_NEAR(sun.sunriseUtc, c.sunrise, tolerance);
  EXPECT_NEAR(sun.sunsetUtc, c.sunset, tolerance);
}

constexpr double kStd = kStandardDepression;
constexpr double kCivil = kCivilDepression;

TEST(SunTimes, MatchesTheEphemerisWithinAMinute) {
  const TimedCase cases[] = {
      {{"Gulf of Guinea", 0, 0, {2024, 3, 20}, kStd}, 364.06, 1090.55},
      {{"Gulf of Guinea", 0, 0, {2024, 12, 21}, kCivil}, 332.00, 1104.58},
      {{"Tropic north", 23, 10, {2024, 6, 20}, kStd}, 275.22, 1088.19},
      {{"Tropic south", -23, -46.6, {2024, 12, 21}, kStd}, 498.19, 1311.32},
      // West of Greenwich the evening lands on the next UTC day: past 1440.
      {{"New York", 40.7, -74, {2024, 3, 20}, kStd}, 658.49, 1388.69},
      {{"New York", 40.7, -74, {2024, 7, 4}, kCivil}, 537.50, 1503.33},
      {{"Moscow", 55.75, 37.62, {2024, 6, 20}, kStd}, 44.48, 1097.95},
      {{"Moscow", 55.75, 37.62, {2024, 12, 21}, kStd}, 357.66, 777.86},
      {{"Moscow", 55.75, 37.62, {2025, 2, 15}, kCivil}, 255.37, 912.76},
      {{"St Petersburg", 59.9, 30.3, {2024, 6, 20}, kStd}, 35.62, 1165.39},
      {{"St Petersburg", 59.9, 30.3, {2024, 9, 22}, kCivil}, 182.25, 998.91},
      {{"Fairbanks", 64.9, -147.7, {2024, 6, 20}, kStd}, 655.28, 1969.90},
      {{"Fairbanks", 64.9, -147.7, {2024, 12, 21}, kStd}, 1199.86, 1418.74},
      {{"Fairbanks", 64.9, -147.7, {2024, 3, 20}, kCivil}, 899.31, 1738.70},
      {{"Cape Town", -33.9, 18.4, {2024, 6, 20}, kStd}, 351.25, 944.94},
      {{"Cape Town", -33.9, 18.4, {2024, 12, 21}, kCivil}, 183.01, 1106.32},
      // Far east the morning lands on the previous UTC day: below 0.
      {{"Tokyo", 35.7, 139.7, {2024, 9, 22}, kStd}, -210.89, 518.06},
      {{"Tokyo", 35.7, 139.7, {2025, 1, 15}, kStd}, -129.57, 470.93},
      {{"Honolulu", 21.3, -157.9, {2024, 6, 20}, kStd}, 950.47, 1756.33},
      {{"Honolulu", 21.3, -157.9, {2024, 12, 21}, kCivil}, 1000.72, 1699.50},
      {{"Auckland", -36.85, 174.76, {2024, 6, 20}, kStd}, -266.42, 311.54},
      {{"Auckland", -36.85, 174.76, {2024, 12, 21}, kCivil}, -452.56, 490.59},
      {{"Antarctic Peninsula", -65, -64, {2024, 6, 20}, kStd}, 870.39, 1085.09},
      {{"Antarctic Peninsula", -65, -64, {2024, 12, 21}, kStd}, 313.11, 1635.57},
      // Polar night, yet civil twilight still comes and goes around noon.
      {{"Northern Norway", 70, 25, {2024, 12, 21}, kCivil}, 494.65, 741.86},
  };
  for (const TimedCase& c : cases) ExpectTimes(c, 1.0);
}

TEST(SunTimes, PolarDayAndNightMatchTheEphemeris) {
  struct Case {
    Where where;
    Kind kind;
  };
  const Case cases[] = {
      {{"Northern Norway", 70, 25, {2024, 6, 21}, kStd}, Kind::AlwaysUp},
      {{"Northern Norway", 70, 25, {2024, 6, 21}, kCivil}, Kind::AlwaysUp},
      {{"Northern Norway", 70, 25, {2024, 12, 21}, kStd}, Kind::AlwaysDown},
      {{"Svalbard", 78.22, 15.65, {2024, 6, 21}, kStd}, Kind::AlwaysUp},
      {{"Svalbard", 78.22, 15.65, {2024, 12, 21}, kStd}, Kind::AlwaysDown},
      {{"Svalbard", 78.22, 15.65, {2024, 12, 21}, kCivil}, Kind::AlwaysDown},
      {{"Antarctica", -70, 25, {2024, 12, 21}, kStd}, Kind::AlwaysUp},
      {{"Antarctica", -70, 25, {2024, 6, 21}, kStd}, Kind::AlwaysDown},
      {{"Antarctica", -70, 25, {2024, 6, 21}, kCivil}, Kind::RisesAndSets},
      {{"McMurdo", -77.85, 166.67, {2024, 12, 21}, kStd}, Kind::AlwaysUp},
      {{"McMurdo", -77.85, 166.67, {2024, 6, 21}, kStd}, Kind::AlwaysDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.where));
    EXPECT_EQ(Compute(c.where).kind, c.kind);
  }
}

// At 66°N the midnight Sun lasts from June 13 to 28 in 2024. On the 12th and
// the 29th the ephemeris itself finds only one of the two events, so those
// days are left out. On the last days with both events the Sun only grazes
// the horizon near midnight, where a thousandth of a degree of declination
// moves the event by a minute; hence the looser tolerance.
TEST(SunTimes, MidnightSunStartsAndEndsWithTheEphemeris) {
  ExpectTimes({{"Arctic Circle", 66, 25, {2024, 6, 11}, kStd}, -81.87, 1334.50}, 2.0);
  ExpectTimes({{"Arctic Circle", 66, 25, {2024, 6, 30}, kStd}, -88.29, 1324.42}, 2.0);
  EXPECT_EQ(SunTimes(2024, 6, 13, 66, 25).kind, Kind::AlwaysUp);
  EXPECT_EQ(SunTimes(2024, 6, 28, 66, 25).kind, Kind::AlwaysUp);
}

// Moscow's last astronomically dark night of spring 2024: on May 4 the Sun
// still climbs back through -18° after the night, but the next night it stops
// 0.05° short. The dusk goes to local midnight, its lowest point, so the day
// keeps both events. With the Observer of rise_set() above for
// (55.75, 37.62, (2024, 5, 4), 18), previous_rising gives the dawn while
// next_setting raises AlwaysUpError; o.next_antitransit(sun) gives the
// Sun's lowest point.
TEST(SunTimes, DuskThatFallsShortStaysAtLocalMidnight) {
  const SunDay sun = SunTimes(2024, 5, 4, 55.75, 37.62, 18.0);
  ASSERT_EQ(sun.kind, Kind::RisesAndSets);
  EXPECT_NEAR(sun.sunriseUtc, -126.44, 1.0);
  EXPECT_NEAR(sun.sunsetUtc, 1286.22, 1.0);
}

TEST(SunTimes, DeeperDepressionWidensTheDay) {
  // Custom depressions between the standard and civil ones and beyond, down to
  // astronomical twilight.
  const double depressions[] = {0.0, kStd, 3.0, kCivil, 12.0, 18.0};
  SunDay previous = SunTimes(2024, 3, 20, 40.7, -74.0, depressions[0]);
  for (std::size_t i = 1; i < std::size(depressions); ++i) {
    SCOPED_TRACE(depressions[i]);
    const SunDay sun = SunTimes(2024, 3, 20, 40.7, -74.0, depressions[i]);
    ASSERT_EQ(sun.kind, Kind::RisesAndSets);
    EXPECT_LT(sun.sunriseUtc, previous.sunriseUtc);
    EXPECT_GT(sun.sunsetUtc, previous.sunsetUtc);
    previous = sun;
  }
}

}  // namespace
}  // namespace l5::planning

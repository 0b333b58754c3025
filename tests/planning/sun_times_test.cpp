#include "planning/sun_times.h"
#include "planning/day_table.h"
#include "planning/year_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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
//
// The rise and set of a date are those either side of the Sun's culmination
// on it (SunTimes); the plan itself knows only the timeline of nights
// (DarknessBetween), checked through the year plan at the end of this file.

namespace l5::planning {
namespace {

enum class Kind {
  RisesAndSets,  // both times
  AlwaysUp,      // above the depression all day (polar day)
  AlwaysDown,    // below it all day (polar night)
};

Kind KindOf(const SunDay& sun) {
  if (sun.sunriseUtc && sun.sunsetUtc) return Kind::RisesAndSets;
  EXPECT_FALSE(sun.sunriseUtc || sun.sunsetUtc) << "one event of the two";
  return sun.upAtNoon ? Kind::AlwaysUp : Kind::AlwaysDown;
}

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
  ASSERT_EQ(KindOf(sun), Kind::RisesAndSets);
  EXPECT_NEAR(*sun.sunriseUtc, c.sunrise, tolerance);
  EXPECT_NEAR(*sun.sunsetUtc, c.sunset, tolerance);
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
    EXPECT_EQ(KindOf(Compute(c.where)), c.kind);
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
  EXPECT_EQ(KindOf(SunTimes(2024, 6, 13, 66, 25)), Kind::AlwaysUp);
  EXPECT_EQ(KindOf(SunTimes(2024, 6, 28, 66, 25)), Kind::AlwaysUp);
}

// Moscow's last astronomically dark night of spring 2024: on May 4 the Sun
// still climbs back through -18° after the night, but the next night it stops
// 0.05° short. That evening has no dusk, and the night no darkness. With the
// Observer of rise_set() above for (55.75, 37.62, (2024, 5, 4), 18),
// previous_rising gives the dawn while next_setting raises AlwaysUpError.
TEST(SunTimes, DuskThatFallsShortIsNoDusk) {
  const SunDay sun = SunTimes(2024, 5, 4, 55.75, 37.62, 18.0);
  ASSERT_TRUE(sun.sunriseUtc);
  EXPECT_NEAR(*sun.sunriseUtc, -126.44, 1.0);
  EXPECT_FALSE(sun.sunsetUtc);
  EXPECT_TRUE(sun.upAtNoon);
  const UtcMinutes noon = UtcMidnight({2024, 5, 4}) + 720 - 37.62 * 4;
  EXPECT_EQ(DarknessBetween(55.75, 37.62, 18.0, noon, noon + 1440), std::vector<Darkness>{});
}

TEST(SunTimes, DeeperDepressionWidensTheDay) {
  // Custom depressions between the standard and civil ones and beyond, down to
  // astronomical twilight.
  const double depressions[] = {0.0, kStd, 3.0, kCivil, 12.0, 18.0};
  SunDay previous = SunTimes(2024, 3, 20, 40.7, -74.0, depressions[0]);
  for (std::size_t i = 1; i < std::size(depressions); ++i) {
    SCOPED_TRACE(depressions[i]);
    const SunDay sun = SunTimes(2024, 3, 20, 40.7, -74.0, depressions[i]);
    ASSERT_EQ(KindOf(sun), Kind::RisesAndSets);
    EXPECT_LT(*sun.sunriseUtc, *previous.sunriseUtc);
    EXPECT_GT(*sun.sunsetUtc, *previous.sunsetUtc);
    previous = sun;
  }
}

// Each dusk and dawn DarknessBetween gives is where the Sun's altitude
// crosses the depression, to the tenth of a second the search refines it to,
// and nothing crosses between them: over whole years, from the equator to
// the polar circles and beyond, where the Sun moves slowest against the
// depression and the search takes its shortcuts least.
TEST(DarknessBetween, EveryCrossingIsWhereTheAltitudeCrosses) {
  struct Case {
    double latitude, longitude, depression;
    int year;
  };
  const Case cases[] = {
      {55.75, 37.62, kStd, 2027},   {59.94, 30.31, kCivil, 1901}, {0.5, -78.5, -5, 2099},
      {68.97, 33.07, kCivil, 2040}, {-77.85, 166.67, 12, 1960},   {89, 0, kStd, 2024},
      {66.56, 25, kStd, 2024},
  };
  const double kHalfPrecision = 1.0 / 1200;  // 0.05 second, in minutes
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude << " at " << c.depression
                                    << "° in " << c.year);
    auto dark = [&](UtcMinutes at) {
      return SunAltitude(at, c.latitude, c.longitude) + c.depression < 0;
    };
    const UtcMinutes from = UtcMidnight({c.year, 1, 1});
    const UtcMinutes to = UtcMidnight({c.year + 1, 1, 1});
    const std::vector<Darkness> nights =
        DarknessBetween(c.latitude, c.longitude, c.depression, from, to);
    UtcMinutes lightSince = from;
    for (const Darkness& night : nights) {
      ASSERT_TRUE(night.dusk == from || lightSince < night.dusk) << night.dusk;
      if (night.dusk > from) {
        EXPECT_FALSE(dark(night.dusk - kHalfPrecision)) << night.dusk;
        EXPECT_TRUE(dark(night.dusk + kHalfPrecision)) << night.dusk;
      }
      if (night.dawn < to) {
        EXPECT_TRUE(dark(night.dawn - kHalfPrecision)) << night.dawn;
        EXPECT_FALSE(dark(night.dawn + kHalfPrecision)) << night.dawn;
      }
      // Light in between, checked at midday of the stretch and every hour.
      for (UtcMinutes at = lightSince + 30; at < night.dusk - 30; at += 60) {
        EXPECT_FALSE(dark(at)) << at;
      }
      for (UtcMinutes at = night.dusk + 30; at < night.dawn - 30; at += 60) {
        EXPECT_TRUE(dark(at)) << at;
      }
      lightSince = night.dawn;
    }
    for (UtcMinutes at = lightSince + 30; at < to - 30; at += 60) EXPECT_FALSE(dark(at)) << at;
  }
}

// A Sun that dips under the depression for a minute or two at its lowest, or
// stops just short of it, far from any sample of the grid but the turn
// itself: the dip is one short darkness, the near miss none.
TEST(DarknessBetween, BriefDipAtTheLowestIsFound) {
  const double latitude = 66, longitude = 25;
  const UtcMinutes midnight = UtcMidnight({2024, 6, 11}) + 1440 - longitude * 4;
  // The lowest altitude of that night, to a second.
  UtcMinutes lowestAt = midnight - 60;
  for (UtcMinutes at = midnight - 60; at < midnight + 60; at += 1.0 / 60) {
    if (SunAltitude(at, latitude, longitude) < SunAltitude(lowestAt, latitude, longitude)) {
      lowestAt = at;
    }
  }
  const double lowest = SunAltitude(lowestAt, latitude, longitude);
  const UtcMinutes from = midnight - 720, to = midnight + 720;

  const std::vector<Darkness> dip = DarknessBetween(latitude, longitude, -lowest - 1e-4, from, to);
  ASSERT_EQ(dip.size(), 1u);
  EXPECT_LT(dip[0].dusk, lowestAt);
  EXPECT_GT(dip[0].dawn, lowestAt);
  EXPECT_LT(dip[0].dawn - dip[0].dusk, 5.0);
  EXPECT_EQ(DarknessBetween(latitude, longitude, -lowest + 1e-4, from, to),
            std::vector<Darkness>{});
}

// ---------------------------------------------------------------------------
// The plan's switch times against the ephemeris
//
// Each row is one night: the evening of the date to the next morning. The
// reference dusk and dawn are local wall-clock minutes after 00:00 of the
// date (past 1440 on the next day), from the same PyEphem 4.1.4:
//
//   import ephem, math, datetime
//   def last_sunday(y, m):
//       d = datetime.date(y, m + 1, 1) - datetime.timedelta(days=1)
//       return d - datetime.timedelta(days=(d.weekday() + 1) % 7)
//   def offset_at(utc, std, dst):  # minutes; European rule at 01:00 UTC
//       a = datetime.datetime.combine(last_sunday(utc.year, 3), datetime.time(1))
//       b = datetime.datetime.combine(last_sunday(utc.year, 10), datetime.time(1))
//       return std + (60 if dst and a <= utc < b else 0)
//   def night(lat, lon, std, dst, depression, ymd):
//       o = ephem.Observer()
//       o.lat, o.lon, o.pressure = str(lat), str(lon), 0
//       o.horizon = ephem.degrees(math.radians(-depression))
//       d = datetime.datetime(*ymd)
//       noon = d + datetime.timedelta(hours=12, minutes=-std)  # local 12:00
//       noon -= datetime.timedelta(minutes=offset_at(noon, std, dst) - std)
//       def local(e):
//           utc = e.datetime()
//           return (utc - d).total_seconds() / 60 + offset_at(utc, std, dst)
//       o.date = ephem.Date(noon)
//       try:
//           dusk = o.next_setting(ephem.Sun(), use_center=True)
//       except ephem.NeverUpError:
//           return 'kDarkAllDay'
//       except ephem.AlwaysUpError:
//           return 'kNoNight'
//       if dusk.datetime() >= noon + datetime.timedelta(days=1):
//           return 'kNoNight'
//       o.date = dusk
//       return local(dusk), local(o.next_rising(ephem.Sun(), use_center=True))
//
// e.g. night(60.0, 30.3, 180, False, 6.0, (2027, 6, 25)).

constexpr bool kDst = true;
constexpr bool kNoDst = false;

enum class NightKind { kNight, kNoNight };
using enum NightKind;

struct PlannedNight {
  const char* place;
  double latitude;
  double longitude;
  struct {
    int utcOffsetMinutes;
    bool europeanDaylightSaving;
  } zone;
  double depression;
  Date date;
  int onOffset;
  int offOffset;
  std::optional<double> dusk;  // local minutes after 00:00 of the date
  std::optional<double> dawn;
  NightKind kind;
};

// Stretches of the channel's on-time as minutes of the local wall clock
// since 00:00 of 1 January, over the plan's real days, joined where one runs
// over midnight.
std::vector<std::pair<double, double>> OnTimeline(const std::vector<ChannelTimes>& days, int year) {
  std::vector<std::pair<double, double>> line;
  const std::size_t count = IsLeapYear(year) ? 366 : 365;
  for (std::size_t day = 0; day < count; ++day) {
    for (const auto& [from, to] : days[day][0]) {
      const double a = day * 1440.0 + from / 30.0, b = day * 1440.0 + to / 30.0;
      if (!line.empty() && line.back().second == a) {
        line.back().second = b;
      } else {
        line.emplace_back(a, b);
      }
    }
  }
  return line;
}

int DayOfYear(const Date& date) {
  int days = date.day - 1;
  for (int month = 1; month < date.month; ++month) days += DaysInMonth(date.year, month);
  return days;
}

TEST(PlannedNights, SwitchWithinAMinuteOfTheEphemeris) {
  // clang-format off
  const PlannedNight nights[] = {
      {"St Petersburg, dusk after midnight", 60.0, 30.3, {180, kNoDst}, 6.0, {2027, 6, 25}, 0, 0, 1451.46, 1551.65, kNight},
      {"St Petersburg, dusk after midnight", 60.0, 30.3, {180, kNoDst}, 6.0, {2027, 6, 30}, 0, 0, 1443.96, 1561.29, kNight},
      {"St Petersburg, offsets of 30 minutes", 59.94, 30.31, {180, kNoDst}, 0.833, {2027, 6, 21}, 30, -30, 1345.85, 1655.39, kNight},
      {"Reykjavik, white night", 64.15, -21.95, {0, kNoDst}, 6.0, {2027, 7, 23}, 0, 0, {}, {}, kNoNight},
      {"Reykjavik, first dark night", 64.15, -21.95, {0, kNoDst}, 6.0, {2027, 7, 24}, 0, 0, 1511.24, 1558.11, kNight},
      {"Reykjavik, sunset after midnight", 64.15, -21.95, {0, kNoDst}, 0.833, {2027, 6, 21}, 0, 0, 1444.03, 1615.36, kNight},
      {"Reykjavik, winter", 64.15, -21.95, {0, kNoDst}, 0.833, {2027, 12, 21}, 0, 0, 929.21, 2122.81, kNight},
      {"Oulu, last dip below -6", 65.0, 25.5, {120, kDst}, 6.0, {2027, 5, 15}, 0, 0, 1504.23, 1523.78, kNight},
      {"Oulu, white night", 65.0, 25.5, {120, kDst}, 6.0, {2027, 5, 16}, 0, 0, {}, {}, kNoNight},
      {"Oulu, first dip back", 65.0, 25.5, {120, kDst}, 6.0, {2027, 7, 28}, 0, 0, 1499.68, 1550.11, kNight},
      {"Oulu, midsummer", 65.0, 25.5, {120, kDst}, 0.833, {2027, 6, 21}, 0, 0, 1460.84, 1578.88, kNight},
      {"Oulu, midwinter", 65.0, 25.5, {120, kDst}, 0.833, {2027, 12, 21}, -15, 15, 843.32, 2068.99, kNight},
      {"Oulu, equinox", 65.0, 25.5, {120, kDst}, 9.5, {2027, 9, 23}, 0, 0, 1240.52, 1781.40, kNight},
      {"Vigo, 2.5 h west of its zone", 42.24, -8.72, {60, kDst}, 6.0, {2027, 6, 21}, 120, -120, 1369.50, 1824.03, kNight},
      {"Vigo, 2.5 h west of its zone", 42.24, -8.72, {60, kDst}, 0.833, {2027, 1, 10}, 90, 0, 1101.87, 1982.74, kNight},
      {"Kashgar, 3 h west of its zone", 39.47, 75.99, {480, kNoDst}, 0.833, {2027, 6, 21}, 90, -45, 1346.53, 1889.21, kNight},
      {"Kashgar, 3 h west of its zone", 39.47, 75.99, {480, kNoDst}, 6.0, {2027, 12, 21}, 120, 120, 1205.62, 2022.62, kNight},
      {"Nome, 2 h west of its zone", 64.5, -165.4, {-540, kNoDst}, 0.833, {2027, 6, 10}, 0, 0, 1474.96, 1647.28, kNight},
      {"Nome, 2 h west of its zone", 64.5, -165.4, {-540, kNoDst}, 3.0, {2027, 2, 1}, -120, 60, 1092.50, 2055.95, kNight},
      {"Anchorage", 61.22, -149.9, {-540, kNoDst}, 6.0, {2027, 12, 21}, -120, 120, 1003.62, 1992.34, kNight},
      {"Ushuaia", -54.8, -68.3, {-180, kNoDst}, 6.0, {2027, 12, 21}, 60, 0, 1388.63, 1674.32, kNight},
      {"Ushuaia", -54.8, -68.3, {-180, kNoDst}, 0.833, {2027, 6, 21}, 0, -60, 1031.23, 2038.98, kNight},
      {"Antarctic Peninsula", -65.0, -64.0, {-240, kNoDst}, 0.833, {2027, 6, 21}, 0, 0, 845.18, 2070.57, kNight},
      {"Antarctic Peninsula", -65.0, -64.0, {-240, kNoDst}, 0.833, {2027, 12, 21}, 0, 0, 1395.24, 1513.29, kNight},
      {"Antarctic Peninsula", -65.0, -64.0, {-240, kNoDst}, 6.0, {2027, 12, 21}, 0, 0, {}, {}, kNoNight},
      {"Moscow, depression -5", 55.75, 37.62, {180, kNoDst}, -5.0, {2027, 3, 15}, 0, 0, 1070.42, 1884.99, kNight},
      {"Moscow, astronomical", 55.75, 37.62, {180, kNoDst}, 18.0, {2027, 2, 1}, 0, 0, 1151.59, 1813.82, kNight},
      {"Moscow, last astronomical night", 55.75, 37.62, {180, kNoDst}, 18.0, {2027, 5, 4}, 0, 0, 1443.59, 1488.36, kNight},
      {"Moscow, no astronomical night", 55.75, 37.62, {180, kNoDst}, 18.0, {2027, 5, 5}, 0, 0, {}, {}, kNoNight},
      {"Moscow, depression 12", 55.75, 37.62, {180, kNoDst}, 12.0, {2027, 8, 10}, 0, 0, 1323.34, 1627.09, kNight},
      {"Berlin, spring clock change", 52.52, 13.4, {60, kDst}, 0.833, {2027, 3, 27}, 0, 0, 1111.38, 1851.02, kNight},
      {"Berlin, autumn clock change", 52.52, 13.4, {60, kDst}, 6.0, {2027, 10, 30}, 0, 0, 1096.76, 1824.29, kNight},
      {"Madrid", 40.42, -3.7, {60, kDst}, 0.833, {2027, 7, 1}, 15, -15, 1308.94, 1848.68, kNight},
      {"Quito", -0.18, -78.47, {-300, kNoDst}, 0.833, {2027, 9, 23}, 0, 0, 1089.48, 1802.65, kNight},
      {"Sydney", -33.87, 151.21, {600, kNoDst}, 6.0, {2027, 1, 15}, 0, 0, 1177.34, 1711.93, kNight},
      {"Tokyo", 35.7, 139.7, {540, kNoDst}, 0.833, {2027, 1, 15}, -30, 30, 1010.48, 1850.29, kNight},
      {"Honolulu", 21.3, -157.9, {-600, kNoDst}, 6.0, {2027, 7, 4}, 0, 0, 1182.52, 1769.93, kNight},
      {"Auckland", -36.85, 174.76, {720, kNoDst}, 0.833, {2028, 2, 29}, 0, 0, 1140.99, 1806.26, kNight},
  };
  // clang-format on
  for (const PlannedNight& n : nights) {
    SCOPED_TRACE(std::string(n.place) + " " + std::to_string(n.date.year) + "-" +
                 std::to_string(n.date.month) + "-" + std::to_string(n.date.day) + " depression " +
                 std::to_string(n.depression));
    PlanSettings settings = DefaultSettings(n.date.year);
    settings.latitude = n.latitude;
    settings.longitude = n.longitude;
    settings.zone = {n.zone.utcOffsetMinutes, n.zone.europeanDaylightSaving
                                                  ? DaylightSaving::European
                                                  : DaylightSaving::None};
    settings.channels[0].depression = n.depression;
    settings.channels[0].onOffsetMinutes = n.onOffset;
    settings.channels[0].offOffsetMinutes = n.offOffset;
    const auto line = OnTimeline(PlanOnTimes(BuildYearPlan(settings)), n.date.year);
    const double dayStart = DayOfYear(n.date) * 1440.0;

    if (n.kind == kNoNight) {
      for (const auto& [from, to] : line) {
        EXPECT_FALSE(from < dayStart + 36 * 60 && to > dayStart + 12 * 60)
            << "on from minute " << from - dayStart << " to " << to - dayStart;
      }
      continue;
    }
    const double on = dayStart + *n.dusk + n.onOffset, off = dayStart + *n.dawn + n.offOffset;
    const auto found = std::find_if(line.begin(), line.end(), [on](const auto& stretch) {
      return std::abs(stretch.first - on) <= 60;
    });
    ASSERT_NE(found, line.end()) << "no switch-on near minute " << on - dayStart;
    EXPECT_NEAR(found->first, on, 1.0);
    EXPECT_NEAR(found->second, off, 1.0);
  }
}

}  // namespace
}  // namespace l5::planning

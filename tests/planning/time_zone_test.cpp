// Zones of the tz database by name, against the clock changes they are
// known for, and the manual offset with the European rule beside them.
#include "planning/time_zone.h"
#include "planning/calendar.h"
#include "planning/plan_settings.h"
#include "planning/year_builder.h"
#include "tests/planning/plan_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace l5::planning {
namespace {

using test::Berlin;
using test::kHour;

// One offset at one instant: minutes after 00:00 UTC of the date.
struct Probe {
  const char* zone;
  PlanDate date;
  double utcMinutes;
  int offset;
};

TEST(NamedZones, OffsetsChangeWhenTheDatabaseSays) {
  const Probe probes[] = {
      // New York: second Sunday of March and first of November, 2:00 local.
      {"America/New_York", {2027, 3, 14}, 7 * 60 - 1, -300},
      {"America/New_York", {2027, 3, 14}, 7 * 60, -240},
      {"America/New_York", {2027, 11, 7}, 6 * 60 - 1, -240},
      {"America/New_York", {2027, 11, 7}, 6 * 60, -300},
      // Moscow went to +4 all year in March 2011 and back to +3 in October
      // 2014, both at 02:00 local.
      {"Europe/Moscow", {2011, 3, 26}, 23 * 60 - 1, 180},
      {"Europe/Moscow", {2011, 3, 26}, 23 * 60, 240},
      {"Europe/Moscow", {2012, 1, 15}, 0, 240},
      {"Europe/Moscow", {2014, 10, 25}, 22 * 60 - 1, 240},
      {"Europe/Moscow", {2014, 10, 25}, 22 * 60, 180},
      {"Europe/Moscow", {2027, 7, 1}, 0, 180},
      // Yekaterinburg, with Moscow, but two hours on.
      {"Asia/Yekaterinburg", {2013, 12, 31}, 0, 360},
      {"Asia/Yekaterinburg", {2027, 1, 1}, 0, 300},
      {"Asia/Yekaterinburg", {2027, 7, 1}, 0, 300},
      // Past 2037 the compiled files list no changes; their closing rule
      // goes on: 11 March 2040 is New York's second Sunday.
      {"America/New_York", {2040, 3, 11}, 7 * 60 - 1, -300},
      {"America/New_York", {2040, 3, 11}, 7 * 60, -240},
      {"America/New_York", {2099, 7, 1}, 0, -240},
      {"America/New_York", {2099, 12, 1}, 0, -300},
      // A day's minutes may run into the next UTC day.
      {"America/New_York", {2027, 3, 13}, 24 * 60 + 7 * 60, -240},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(OffsetAt(NamedZone(p.zone), p.date, p.utcMinutes), p.offset)
        << p.zone << " " << FormatDate(p.date) << " +" << p.utcMinutes << " min";
  }
}

TEST(NamedZones, ClocksChangeOnTheDaysTheyChange) {
  const TimeZone newYork = NamedZone("America/New_York");
  const TimeZone moscow = NamedZone("Europe/Moscow");
  const std::pair<TimeZone, PlanDate> changes[] = {
      {newYork, {2027, 3, 14}}, {newYork, {2027, 11, 7}}, {newYork, {2040, 3, 11}},
      {moscow, {2011, 3, 27}},  {moscow, {2014, 10, 26}},
  };
  for (const auto& [zone, date] : changes) {
    EXPECT_TRUE(ClocksChangeOn(zone, date)) << zone.name << " " << FormatDate(date);
  }
  const std::pair<TimeZone, PlanDate> plainDays[] = {
      {newYork, {2027, 3, 13}}, {newYork, {2027, 3, 15}}, {newYork, {2027, 3, 28}},  // the EU's
      {moscow, {2011, 10, 30}},  // no change back in autumn 2011
      {moscow, {2027, 3, 28}},  {moscow, {2014, 10, 25}},
  };
  for (const auto& [zone, date] : plainDays) {
    EXPECT_FALSE(ClocksChangeOn(zone, date)) << zone.name << " " << FormatDate(date);
  }
}

TEST(NamedZones, BerlinIsTheEuropeanRuleEveryHourOfTheYear) {
  const TimeZone berlin = NamedZone("Europe/Berlin");
  const TimeZone manual{60, DaylightSaving::European};
  for (const int year : {2027, 2028, 2099}) {
    for (std::size_t index = 0; index < 366; ++index) {
      const PlanDate date = DateOfIndex(year, index);
      ASSERT_EQ(ClocksChangeOn(berlin, date), ClocksChangeOn(manual, date)) << FormatDate(date);
      for (int minute = -60; minute <= 24 * 60; minute += 30) {
        ASSERT_EQ(OffsetAt(berlin, date, minute), OffsetAt(manual, date, minute))
            << FormatDate(date) << " +" << minute;
      }
    }
  }
}

TEST(NamedZones, TheEveningLightMovesWithNewYorksClocks) {
  PlanSettings s = DefaultSettings(2027);
  s.latitude = 40.71;
  s.longitude = -74.01;
  s.zone = NamedZone("America/New_York");
  // 14 March 2027 is day 72.
  auto evening = [&s](std::size_t index) {
    return static_cast<int>(ChannelOnTime(s, 0, index).back().first) / 30;  // minutes
  };
  EXPECT_NEAR(evening(72) - evening(71), 60 + 1, 1);
  EXPECT_NEAR(evening(71) - evening(70), 1, 1);
  EXPECT_NEAR(evening(86) - evening(85), 1, 1) << "nothing on the EU's day";
}

TEST(NamedZones, UnknownNamesAreRefused) {
  const TimeZone mars = NamedZone("Mars/Olympus_Mons");
  EXPECT_EQ(ProblemInZone(mars), "the time zone \"Mars/Olympus_Mons\" is not in the tz database");
  EXPECT_THROW(OffsetAt(mars, {2027, 1, 1}, 0), std::invalid_argument);
  EXPECT_EQ(ProblemInZone(NamedZone("Europe/Moscow")), std::nullopt);
  EXPECT_EQ(ProblemInZone(TimeZone{15 * 60}), "the offset from UTC lies between -14:00 and +14:00");
  const std::vector<std::string> names = ZoneNames();
  EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Asia/Yekaterinburg"));
  EXPECT_GT(names.size(), 300u);
}

// What the editor shows beside the offset: a zone's own time all year, and
// the days its clocks change.
TEST(NamedZones, StandardOffsetAndTheYearsClockChanges) {
  EXPECT_EQ(StandardOffset(NamedZone("Europe/Berlin"), 2027), 60);
  EXPECT_EQ(StandardOffset(NamedZone("Europe/Moscow"), 2027), 180);
  EXPECT_EQ(StandardOffset(NamedZone("Europe/Moscow"), 2012), 240);  // summer time all year
  EXPECT_EQ(StandardOffset(NamedZone("Australia/Sydney"), 2027), 600) << "not its summer's 660";
  EXPECT_EQ(StandardOffset(NamedZone("America/New_York"), 2027), -300);
  EXPECT_EQ(StandardOffset(NamedZone("Mars/Olympus_Mons"), 2027), 0);

  auto days = [](const TimeZone& zone, int year) {
    std::vector<std::pair<std::string, std::size_t>> found;
    for (const ClockChange& c : ClockChangesIn(zone, year)) {
      found.emplace_back(FormatDate(c.date), c.day);
    }
    return found;
  };
  using Days = std::vector<std::pair<std::string, std::size_t>>;
  EXPECT_EQ(days(NamedZone("America/New_York"), 2027),
            (Days{{"2027-03-14", 72}, {"2027-11-07", 310}}));
  EXPECT_EQ(days(NamedZone("Europe/Moscow"), 2027), Days{});
  EXPECT_EQ(days(NamedZone("Europe/Moscow"), 2014), (Days{{"2014-10-26", 298}}));
}


// A manual offset under the European rule: its clocks change on the last
// Sundays of March and October.

std::uint32_t EveningOn(const PlanSettings& s, std::size_t index) {
  return ChannelOnTime(s, 0, index).back().first;
}

TEST(DaylightSaving, TheHourShiftLandsOnTheDayTheClocksChange) {
  const PlanSettings s = Berlin(2027);
  // 28 March 2027 is day 86, 31 October day 303.
  ASSERT_EQ(DateOfIndex(2027, 86), LastSunday(2027, 3));
  ASSERT_EQ(DateOfIndex(2027, 303), LastSunday(2027, 10));
  const int plainDay = static_cast<int>(EveningOn(s, 85)) - static_cast<int>(EveningOn(s, 84));
  const int spring = static_cast<int>(EveningOn(s, 86)) - static_cast<int>(EveningOn(s, 85));
  const int autumn = static_cast<int>(EveningOn(s, 303)) - static_cast<int>(EveningOn(s, 302));
  EXPECT_NEAR(plainDay, 2 * 30, 30) << "sunset moves a minute or two a day";
  EXPECT_NEAR(spring, (60 + 2) * 30, 30) << "an hour later by the clock from the change day on";
  EXPECT_NEAR(autumn, (-60 - 2) * 30, 30);
  EXPECT_TRUE(ClocksChangeOn(s.zone, {2027, 3, 28}));
  EXPECT_FALSE(ClocksChangeOn(s.zone, {2027, 3, 27}));
  EXPECT_FALSE(ClocksChangeOn({60, DaylightSaving::None}, {2027, 3, 28}));

  // The clocks change at 01:00 UTC.
  EXPECT_EQ(OffsetAt(s.zone, {2027, 3, 28}, 59), 60);
  EXPECT_EQ(OffsetAt(s.zone, {2027, 3, 28}, 60), 120);
  EXPECT_EQ(OffsetAt(s.zone, {2027, 10, 31}, 59), 120);
  EXPECT_EQ(OffsetAt(s.zone, {2027, 10, 31}, 60), 60);
  EXPECT_EQ(OffsetAt(s.zone, {2027, 3, 27}, 24 * 60 + 61), 120)
      << "past midnight into the change day";
}

TEST(DaylightSaving, FixedTimesStayOnTheClock) {
  PlanSettings s = Berlin(2027);
  s.channels[1].mode = ChannelMode::Fixed;
  s.channels[1].fixedOnMinute = 19 * 60;
  s.channels[1].fixedOffMinute = 23 * 60;
  for (const std::size_t index : {85, 86, 87, 302, 303}) {
    EXPECT_EQ(ChannelOnTime(s, 1, index), (Intervals{{19 * kHour, 23 * kHour}})) << index;
  }
}

TEST(DaylightSaving, TheYearsClockChangesAreTheLastSundaysOfMarchAndOctober) {
  const TimeZone manual{60, DaylightSaving::European};
  EXPECT_EQ(StandardOffset(manual, 2027), 60);
  const std::vector<ClockChange> changes = ClockChangesIn(manual, 2027);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].date, (PlanDate{2027, 3, 28}));
  EXPECT_EQ(changes[0].day, 86u);
  EXPECT_EQ(changes[1].date, (PlanDate{2027, 10, 31}));
  EXPECT_EQ(changes[1].day, 303u);
  EXPECT_TRUE(ClockChangesIn(TimeZone{180}, 2027).empty());
  EXPECT_EQ(StandardOffset(TimeZone{-210}, 2027), -210);
}

}  // namespace
}  // namespace l5::planning

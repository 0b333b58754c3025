#include "planning/burning_hours.h"

#include "plan_fixtures.h"
#include "planning/calendar.h"
#include "planning/settings_file.h"

#include <gtest/gtest.h>

namespace l5::planning {
namespace {

constexpr long kHourSeconds = 3600;

PlanSettings FixedEveryNight(int year, int onMinute, int offMinute) {
  PlanSettings s = DefaultSettings(year);
  s.channels[0].mode = ChannelMode::Off;
  s.channels[1].mode = ChannelMode::Fixed;
  s.channels[1].fixedOnMinute = onMinute;
  s.channels[1].fixedOffMinute = offMinute;
  return s;
}

// 18:00 to 06:00 is twelve hours in every day, the first morning included
// (the night of 31 December before); only the year's own days count.
TEST(BurningHours, CountsEachDayOfTheYearOnceAndNotTheRepeatedDay) {
  for (const int year : {2027, 2028}) {
    const PlanHours hours = HoursOf(FixedEveryNight(year, 18 * 60, 6 * 60));
    EXPECT_EQ(hours[1].YearSeconds(), DaysInYear(year) * 12 * kHourSeconds) << year;
    EXPECT_EQ(hours[1].seconds[0], 31 * 12 * kHourSeconds) << year;
    EXPECT_EQ(hours[1].seconds[1], DaysInMonth(year, 2) * 12 * kHourSeconds) << year;
    EXPECT_EQ(hours[0].YearSeconds(), 0);
    EXPECT_EQ(hours[2].YearSeconds(), 0);
  }
}

TEST(BurningHours, DayThreeHundredSixtyFiveCountsOnlyInALeapYear) {
  std::vector<ChannelTimes> days(366);
  days[365][2] = {{0, 1800}};  // one hour on the last index alone
  EXPECT_EQ(HoursOf(days, 2027)[2].YearSeconds(), 0);
  EXPECT_EQ(HoursOf(days, 2028)[2].seconds[11], kHourSeconds);
}

TEST(BurningHours, TheCutOffSavesTheDifferenceOfThePlansWithAndWithoutIt) {
  PlanSettings s = test::Berlin(2027);
  s.channels[0].cutOff = NightCutOff{60, 5 * 60};
  s.channels[2].mode = ChannelMode::DuskToDawn;  // no cut-off: nothing saved
  const auto saved = CutOffSavings(s);
  ASSERT_TRUE(saved[0]);
  EXPECT_FALSE(saved[1]);
  EXPECT_FALSE(saved[2]);

  PlanSettings uncut = s;
  uncut.channels[0].cutOff.reset();
  const PlanHours with = HoursOf(s);
  const PlanHours without = HoursOf(uncut);
  for (int month = 0; month < 12; ++month) {
    EXPECT_EQ(saved[0]->seconds[month], without[0].seconds[month] - with[0].seconds[month]);
  }
  // In Berlin's January every night is dark from 01:00 to 05:00: four hours
  // a night, each of the 31 mornings.
  EXPECT_EQ(saved[0]->seconds[0], 31 * 4 * kHourSeconds);
  // In June dawn comes before 05:00: less is saved.
  EXPECT_LT(saved[0]->seconds[5], 30 * 4 * kHourSeconds);
  EXPECT_GT(saved[0]->seconds[5], 30 * 2 * kHourSeconds);
  // The channel without a cut-off is the same in both plans.
  EXPECT_EQ(with[2].YearSeconds(), without[2].YearSeconds());
}

TEST(BurningHours, EnergyIsHoursTimesTheLoad) {
  EXPECT_DOUBLE_EQ(Hours(5400), 1.5);
  EXPECT_DOUBLE_EQ(KilowattHours(5400, 2.5), 3.75);
  EXPECT_DOUBLE_EQ(KilowattHours(5400, 0), 0);
}

TEST(LoadSetting, IsReadWrittenAndHeldToItsRange) {
  PlanSettings s = DefaultSettings(2027);
  s.channels[0].loadKw = 12.5;
  const PlanSettings back = SettingsFromJson(SettingsToJson(s), "test");
  ASSERT_TRUE(back.channels[0].loadKw);
  EXPECT_DOUBLE_EQ(*back.channels[0].loadKw, 12.5);
  EXPECT_FALSE(back.channels[1].loadKw);

  for (const double wrong : {-0.5, 10000.5}) {
    s.channels[0].loadKw = wrong;
    const auto problem = ProblemIn(s);
    ASSERT_TRUE(problem) << wrong;
    EXPECT_EQ(problem->field, PlanField::Load);
    EXPECT_EQ(problem->channel, 0);
  }
}

}  // namespace
}  // namespace l5::planning

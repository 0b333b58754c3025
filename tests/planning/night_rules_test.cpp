// Weekday names, holiday dates and whose night is whose.
#include "planning/night_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace l5::planning {
namespace {

TEST(NightRules, WeekdaysAreSpeltJustSoAndListedMondayFirst) {
  EXPECT_EQ(WeekdayNamed("sun"), 0);
  EXPECT_EQ(WeekdayNamed("sat"), 6);
  for (const char* name : {"Mon", "mon ", "monday", "", "пн"}) {
    EXPECT_EQ(WeekdayNamed(name), std::nullopt) << name;
  }
  EXPECT_EQ(WeekdayNames(WeekdayBit(0) | WeekdayBit(1) | WeekdayBit(5)),
            (std::vector<std::string>{"mon", "fri", "sun"}));
  EXPECT_EQ(WeekdayNames(kEveryWeekday).size(), 7u);
}

TEST(NightRules, HolidayDatesAreDaysOfEveryYearOrOneDate) {
  const struct {
    const char* text;
    std::optional<HolidayDate> date;
  } cases[] = {
      {"12-31", HolidayDate{std::nullopt, 12, 31}},
      {"02-29", HolidayDate{std::nullopt, 2, 29}},  // in leap years
      {"2028-02-29", HolidayDate{2028, 2, 29}},
      {"02-30", std::nullopt},
      {"04-31", std::nullopt},
      {"13-01", std::nullopt},
      {"00-10", std::nullopt},
      {"2027-02-29", std::nullopt},
      {"1-01", std::nullopt},
      {"12-31 ", std::nullopt},
      {"+1-01", std::nullopt},
      {"RU", std::nullopt},  // the settings' word for a set, not a date
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHolidayDate(c.text), c.date) << c.text;
    if (c.date) EXPECT_EQ(FormatHolidayDate(*c.date), c.text);
  }
}

TEST(NightRules, HolidaysAndWorkingDays) {
  const Holidays russia{true, {}};
  const Holidays mine{false, {{std::nullopt, 12, 31}, {2027, 5, 10}}};
  const struct {
    PlanDate date;
    bool russian;
    bool mine;
  } cases[] = {
      {{2027, 1, 1}, true, false},   {{2027, 1, 8}, true, false},   {{2027, 1, 9}, false, false},
      {{2027, 2, 23}, true, false},  {{2027, 3, 8}, true, false},   {{2027, 5, 1}, true, false},
      {{2027, 5, 9}, true, false},   {{2027, 6, 12}, true, false},  {{2027, 11, 4}, true, false},
      {{2027, 11, 7}, false, false}, {{2026, 12, 31}, false, true}, {{2027, 5, 10}, false, true},
      {{2028, 5, 10}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHoliday(russia, c.date), c.russian) << FormatDate(c.date);
    EXPECT_EQ(IsHoliday(mine, c.date), c.mine) << FormatDate(c.date);
  }
  EXPECT_FALSE(IsHoliday(Holidays{}, {2027, 1, 1}));

  const WorkingDays weekends{WeekdayBit(5) | WeekdayBit(6), true};
  EXPECT_TRUE(WorksOn(weekends, russia, {2027, 4, 9}));    // Friday
  EXPECT_FALSE(WorksOn(weekends, russia, {2027, 4, 11}));  // Sunday
  EXPECT_TRUE(WorksOn(weekends, russia, {2027, 5, 9}));    // Sunday, a holiday
  EXPECT_FALSE(WorksOn({WeekdayBit(5), false}, russia, {2027, 5, 9}));
}

TEST(NightRules, DaysBeforeAndAfterCrossMonthsAndYears) {
  EXPECT_EQ(DayBefore({2027, 1, 1}), (PlanDate{2026, 12, 31}));
  EXPECT_EQ(DayBefore({2028, 3, 1}), (PlanDate{2028, 2, 29}));
  EXPECT_EQ(DayBefore({2027, 3, 1}), (PlanDate{2027, 2, 28}));
  EXPECT_EQ(DayAfter({2027, 12, 31}), (PlanDate{2028, 1, 1}));
  EXPECT_EQ(DayAfter({2028, 2, 28}), (PlanDate{2028, 2, 29}));
  EXPECT_EQ(DayAfter({2027, 4, 30}), (PlanDate{2027, 5, 1}));
}

}  // namespace
}  // namespace l5::planning

// Days of the plan and the dates they fall on.
#include "planning/calendar.h"

#include <gtest/gtest.h>

#include <optional>

namespace l5::planning {
namespace {

// Indices count from 0, so 59 is 1 March in 2027 but 29 February in 2028. Index 365 is a day of
// its own only in a leap year; 2100 is a common year and 2000 a leap year by the century rule.
TEST(Calendar, DayIndicesFollowTheCalendarFromFirstJanuary) {
  const struct {
    int year;
    std::size_t index;
    PlanDate date;
  } cases[] = {
      {2027, 0, {2027, 1, 1}},     {2027, 58, {2027, 2, 28}},   {2027, 59, {2027, 3, 1}},
      {2028, 59, {2028, 2, 29}},   {2028, 60, {2028, 3, 1}},    {2027, 364, {2027, 12, 31}},
      {2027, 365, {2027, 12, 31}},  // a common year repeats 31 December
      {2028, 365, {2028, 12, 31}}, {2100, 365, {2100, 12, 31}}, {2000, 365, {2000, 12, 31}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateOfIndex(c.year, c.index), c.date) << c.year << " day " << c.index;
  }
  EXPECT_EQ(LastSunday(2027, 3), (PlanDate{2027, 3, 28}));
  EXPECT_EQ(LastSunday(2027, 10), (PlanDate{2027, 10, 31}));
  EXPECT_EQ(LastSunday(2028, 3), (PlanDate{2028, 3, 26}));
  EXPECT_EQ(LastSunday(2028, 10), (PlanDate{2028, 10, 29}));
  EXPECT_EQ(ParseDate("2028-02-29"), (PlanDate{2028, 2, 29}));
  // Refused in turn: a day the month lacks, month 13, a month without its leading zero, a
  // two-digit year, a letter in the day, and empty text.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027-01-0x", ""}) {
    EXPECT_EQ(ParseDate(bad), std::nullopt) << bad;
  }
}

// The cases sit on both sides of the change: 30 November still gives 2026, 1 December already
// 2027.
TEST(Calendar, ANewPlanIsForNextYearFromTheFirstOfDecember) {
  EXPECT_EQ(NewPlanYear({2026, 1, 1}), 2026);
  EXPECT_EQ(NewPlanYear({2026, 11, 30}), 2026);
  EXPECT_EQ(NewPlanYear({2026, 12, 1}), 2027);
  EXPECT_EQ(NewPlanYear({2026, 12, 31}), 2027);
}

}  // namespace
}  // namespace l5::planning

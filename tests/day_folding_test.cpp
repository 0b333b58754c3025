#include "conversion/day_folding.h"
#include "conversion/switch_word.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

struct WordCase {
  std::uint16_t time;
  std::uint8_t state;
  std::uint16_t word;
};

TEST(SwitchWord, ChannelBitsFollowTheBase5Digits) {
  const WordCase cases[] = {
      {0, 0, 0x0000},   {0, 1, 0x2000},   {0, 5, 0x4000},   {0, 25, 0x8000},
      {0, 7, 0x6000},   {0, 124, 0xE000}, {0, 2, 0x2000},   {0, 50, 0x8000},
      {0, 30, 0xC000},  {0, 100, 0x8000}, {0, 125, 0x0000}, {0, 126, 0x2000},
      {0, 127, 0x2000},  // a fourth digit has no channel and is lost
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(SwitchWord(c.time, c.state), c.word) << "state " << int{c.state};
  }
}

TEST(SwitchWord, TimeTruncatesToWhole15SecondSteps) {
  const WordCase cases[] = {
      {0, 0, 0},      {7, 0, 0},        {8, 0, 1},     {14, 0, 1},
      {15, 0, 2},     {3600, 0, 480},   {21600, 0, 2880},
      {43199, 0, 5759}, {43199, 124, 0xF67F},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(SwitchWord(c.time, c.state), c.word) << "time " << c.time;
  }
}

TDayPlan Day(std::vector<TSwitchPoint> points) { return TDayPlan{0, std::move(points)}; }

TEST(SameDay, ComparesTimeAndStatePositionByPosition) {
  const TDayPlan base = Day({{100, 1, 0}, {200, 0, 0}});
  EXPECT_TRUE(SameDay(Day({}), Day({})));
  EXPECT_TRUE(SameDay(base, Day({{100, 1, 0x1234}, {200, 0, 7}}))) << "codes take no part";
  TDayPlan other = base;
  other.SameAs = 99;
  EXPECT_TRUE(SameDay(base, other)) << "SameAs takes no part";
  EXPECT_FALSE(SameDay(base, Day({{200, 0, 0}, {100, 1, 0}}))) << "order matters";
  EXPECT_FALSE(SameDay(base, Day({{100, 1, 0}, {200, 0, 0}, {200, 0, 0}}))) << "duplicate";
  EXPECT_FALSE(SameDay(base, Day({{100, 1, 0}}))) << "prefix";
  EXPECT_FALSE(SameDay(base, Day({{100, 2, 0}, {200, 0, 0}})));
  EXPECT_FALSE(SameDay(base, Day({{101, 1, 0}, {200, 0, 0}})));
}

TEST(FoldDays, EmptyAndRepeatedDaysPointToTheirFirstOccurrence) {
  TYearPlan plan;
  plan.Days[1].Points = {{3600, 1, 0}, {21600, 0, 0}};
  plan.Days[3].Points = plan.Days[1].Points;
  FoldDays(plan);
  EXPECT_EQ(plan.Days[0].SameAs, 0);
  EXPECT_EQ(plan.Days[1].SameAs, 1);
  EXPECT_EQ(plan.Days[2].SameAs, 0);
  EXPECT_EQ(plan.Days[3].SameAs, 1);
  EXPECT_EQ(plan.Days[365].SameAs, 0);
  EXPECT_EQ(plan.Days[1].Points[0].Code, 0x21E0);
  EXPECT_EQ(plan.Days[1].Points[1].Code, 0x0B40);
  EXPECT_EQ(plan.Days[3].Points[0].Code, 0) << "only first occurrences get codes";
  EXPECT_EQ(plan.Days[3].Points[1].Code, 0);
}

TEST(FoldDays, EarliestMatchWinsAndOrderOrDuplicatesKeepDaysApart) {
  TYearPlan plan;
  const std::vector<TSwitchPoint> list = {{10, 1, 0}, {20, 6, 0}};
  plan.Days[5].Points = list;
  plan.Days[9].Points = list;
  plan.Days[12].Points = list;
  plan.Days[13].Points = {{20, 6, 0}, {10, 1, 0}};
  plan.Days[14].Points = {{10, 1, 0}, {20, 6, 0}, {20, 6, 0}};
  plan.Days[15].Points = plan.Days[14].Points;
  FoldDays(plan);
  EXPECT_EQ(plan.Days[5].SameAs, 5);
  EXPECT_EQ(plan.Days[9].SameAs, 5);
  EXPECT_EQ(plan.Days[12].SameAs, 5);
  EXPECT_EQ(plan.Days[13].SameAs, 13);
  EXPECT_EQ(plan.Days[14].SameAs, 14);
  EXPECT_EQ(plan.Days[15].SameAs, 14);
  EXPECT_EQ(plan.Days[13].Points[0].Code, SwitchWord(20, 6));
}

}  // namespace
}  // namespace l5

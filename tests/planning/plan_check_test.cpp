// How far a year plan is from dusk and dawn: plans built from settings,
// checked against the sky of the same place.
#include "planning/plan_check.h"

#include "conversion/day_folding.h"
#include "conversion/plan_file.h"
#include "conversion/plan_file_decoder.h"
#include "planning/day_table.h"
#include "planning/year_builder.h"
#include "tests/planning/plan_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace l5::planning {
namespace {

Sky SkyOf(const PlanSettings& settings) {
  return {settings.latitude, settings.longitude, settings.zone, kStandardDepression};
}

PlanCheck Checked(const PlanSettings& settings, std::optional<int> only = 0) {
  return CheckPlan(BuildYearPlan(settings), settings.year, SkyOf(settings), 5, only);
}

const NightCheck& NightOf(const ChannelCheck& channel, const PlanDate& evening) {
  const auto night = std::find_if(channel.nights.begin(), channel.nights.end(),
                                  [&](const NightCheck& n) { return n.evening == evening; });
  EXPECT_NE(night, channel.nights.end());
  return *night;
}

// The sky the check sees is the one the builder switched by: offsets come
// out as they went in, on every night, the clock changes' too.
TEST(PlanCheck, OffsetsFromDuskAndDawnComeOutAsTheyWentIn) {
  PlanSettings settings = test::Berlin(2028);  // a leap year, with clock changes
  settings.channels[0].onOffsetMinutes = 7;
  settings.channels[0].offOffsetMinutes = -3;
  const PlanCheck check = Checked(settings, std::nullopt);
  ASSERT_EQ(check.channels.size(), 1u);
  const ChannelCheck& channel = check.channels[0];
  EXPECT_EQ(channel.channel, 0);
  EXPECT_TRUE(channel.eveningToMorning);
  ASSERT_EQ(channel.nights.size(), 366u);
  for (const NightCheck& night : channel.nights) {
    ASSERT_TRUE(night.dusk) << FormatDate(night.evening);
    EXPECT_EQ(night.dusk->minutes, 7) << FormatDate(night.evening);
    EXPECT_EQ(night.dusk->cause, Cause::Switching);
    EXPECT_EQ(night.dusk->planSecond - night.dusk->skySecond, 7 * 60);
    if (night.evening == PlanDate{2028, 12, 31}) {
      EXPECT_FALSE(night.dawn) << "its morning is not in the plan";
    } else {
      ASSERT_TRUE(night.dawn) << FormatDate(night.evening);
      EXPECT_EQ(night.dawn->minutes, -3) << FormatDate(night.evening);
      EXPECT_GT(night.dawn->skySecond, 24 * 3600) << "the next morning";
    }
  }
  for (const MonthCheck& month : channel.months) {
    EXPECT_EQ(month.nightsCompared, DaysInMonth(2028, month.month));
    ASSERT_TRUE(month.dusk.late && month.dawn.early);
    EXPECT_EQ(month.dusk.late->minutes, 7);
    EXPECT_EQ(month.dawn.early->minutes, -3);
    EXPECT_FALSE(month.dusk.early || month.dawn.late);
  }
  EXPECT_EQ(channel.maxDeviationMinutes, 7);
  ASSERT_TRUE(channel.worst);
  EXPECT_EQ(channel.worst->event, NightEvent::Dusk);
  EXPECT_EQ(channel.worst->evening, (PlanDate{2028, 1, 1})) << "the first of the largest";
  EXPECT_FALSE(channel.withinTolerance);
  EXPECT_FALSE(check.withinTolerance);
  EXPECT_TRUE(CheckPlan(BuildYearPlan(settings), 2028, SkyOf(settings), 7).withinTolerance);
}

// Only the first switch-on and the last switch-off count: a cut-off inside
// the night is no difference, and a channel lit before dusk is early.
TEST(PlanCheck, ACutOffInsideTheNightIsNoDifference) {
  PlanSettings settings = test::Berlin(2027);
  settings.channels[0].cutOff = NightCutOff{60, 180};  // before the earliest dawn
  settings.channels[1].mode = ChannelMode::Fixed;
  settings.channels[1].fixedOnMinute = 14 * 60;
  settings.channels[1].fixedOffMinute = 6 * 60;
  const PlanCheck check = Checked(settings, std::nullopt);
  ASSERT_EQ(check.channels.size(), 2u);
  EXPECT_EQ(check.channels[0].maxDeviationMinutes, 0);
  EXPECT_TRUE(check.channels[0].withinTolerance);
  const ChannelCheck& fixed = check.channels[1];
  EXPECT_EQ(fixed.channel, 1);
  const NightCheck& night = NightOf(fixed, {2027, 1, 10});
  ASSERT_TRUE(night.dusk && night.dawn);
  EXPECT_EQ(night.dusk->planSecond, 14 * 3600);
  EXPECT_LT(night.dusk->minutes, -60) << "on hours before a winter dusk";
  EXPECT_EQ(night.dusk->minutes * 60, night.dusk->planSecond - night.dusk->skySecond);
  EXPECT_EQ(night.dawn->planSecond, 30 * 3600);
  EXPECT_LT(night.dawn->minutes, -60) << "off before a winter dawn";
  EXPECT_FALSE(check.withinTolerance);
}

// Which channels are compared: those on from evening to morning in most of
// their nights, or the one asked for whatever it does.
TEST(PlanCheck, ComparesChannelsOnFromEveningToMorning) {
  auto fixed = [](int on, int off) {
    ChannelSettings channel;
    channel.mode = ChannelMode::Fixed;
    channel.fixedOnMinute = on;
    channel.fixedOffMinute = off;
    return channel;
  };
  PlanSettings settings = test::Berlin(2027);
  settings.channels = {fixed(20 * 60, 7 * 60), fixed(18 * 60, 23 * 60), fixed(8 * 60, 16 * 60)};
  // A few weeks off in a row do not change what a channel does.
  settings.channels[0].exceptions = {{{2027, 2, 1}, {2027, 3, 15}, false}};
  const PlanCheck all = Checked(settings, std::nullopt);
  ASSERT_EQ(all.channels.size(), 1u) << "not the evening alone, nor the daytime";
  EXPECT_EQ(all.channels[0].channel, 0);
  EXPECT_TRUE(all.channels[0].eveningToMorning);
  EXPECT_FALSE(all.withinTolerance);

  const PlanCheck daytime = Checked(settings, 2);
  ASSERT_EQ(daytime.channels.size(), 1u);
  EXPECT_EQ(daytime.channels[0].channel, 2);
  EXPECT_FALSE(daytime.channels[0].eveningToMorning);
  EXPECT_FALSE(daytime.withinTolerance);

  settings.channels = {ChannelSettings{}, fixed(60, 7 * 60), ChannelSettings{}};
  EXPECT_TRUE(Checked(settings, std::nullopt).channels.empty()) << "the morning alone";
  EXPECT_FALSE(Checked(settings, 0).channels.at(0).eveningToMorning) << "off";
}

// Nights in which only the sky or only the channel has anything count their
// minutes: a dark night left unlit, a night lit without darkness.
TEST(PlanCheck, UnlitDarknessAndLightLitCountTheirMinutes) {
  PlanSettings settings = test::Berlin(2027);
  settings.channels[0].exceptions = {{{2027, 3, 10}, {2027, 3, 11}, false}};
  const ChannelCheck unlit = Checked(settings).channels.at(0);
  const NightCheck& dark = NightOf(unlit, {2027, 3, 10});
  ASSERT_TRUE(dark.dusk);
  EXPECT_EQ(dark.dusk->cause, Cause::Unlit);
  EXPECT_GT(dark.dusk->minutes, 11 * 60) << "a March night's darkness";
  EXPECT_LT(dark.dusk->minutes, 13 * 60);
  EXPECT_FALSE(dark.dawn);
  EXPECT_EQ(unlit.worst, dark.dusk);

  // Longyearbyen: no darkness from April to August, none but darkness in
  // the winter.
  PlanSettings north = DefaultSettings(2027);
  north.latitude = 78.22;
  north.longitude = 15.65;
  north.zone = {60, DaylightSaving::None};
  north.channels[0].mode = ChannelMode::Fixed;
  north.channels[0].fixedOnMinute = 22 * 60;
  north.channels[0].fixedOffMinute = 2 * 60;
  const ChannelCheck polar = Checked(north).channels.at(0);
  EXPECT_TRUE(polar.eveningToMorning);
  const NightCheck& midsummer = NightOf(polar, {2027, 6, 21});
  ASSERT_TRUE(midsummer.dusk);
  EXPECT_EQ(midsummer.dusk->cause, Cause::LitInLight);
  EXPECT_EQ(midsummer.dusk->minutes, -240);
  EXPECT_FALSE(midsummer.dawn);
  // In the polar night the window's edges stand for dusk and dawn.
  const NightCheck& midwinter = NightOf(polar, {2027, 12, 21});
  ASSERT_TRUE(midwinter.dusk && midwinter.dawn);
  EXPECT_EQ(midwinter.dusk->minutes, 10 * 60);
  EXPECT_EQ(midwinter.dawn->minutes, -10 * 60);
  EXPECT_EQ(polar.maxDeviationMinutes, 10 * 60);
  ASSERT_TRUE(polar.months[5].dusk.early);
  EXPECT_EQ(polar.months[5].dusk.early->minutes, -240);

  // A plan from dusk to dawn there stays off when there is no darkness.
  north.channels[0] = {};
  north.channels[0].mode = ChannelMode::DuskToDawn;
  EXPECT_EQ(Checked(north).channels.at(0).maxDeviationMinutes, 0);
}

// With the plan's settings, what they ask of each channel is no difference:
// offsets, a cut-off past dawn, nights off, fixed times, days forced off;
// a plan that does not do what they say still is.
TEST(PlanCheck, WithItsSettingsWhatTheyAskIsNoDifference) {
  PlanSettings settings = test::Berlin(2027);
  settings.holidays.russia = true;
  ChannelSettings& cut = settings.channels[0];
  cut.onOffsetMinutes = 3;
  cut.offOffsetMinutes = -5;          // off before 05:00 on dawns up to 05:04
  cut.cutOff = NightCutOff{60, 300};  // past a summer dawn, about 04:45
  cut.days = WorkingDays{WeekdayBit(5) | WeekdayBit(6), true};  // fri, sat, holidays
  ChannelSettings& fixed = settings.channels[1];
  fixed.mode = ChannelMode::Fixed;
  fixed.fixedOnMinute = 18 * 60;
  fixed.fixedOffMinute = 6 * 60;
  ChannelSettings& away = settings.channels[2];
  away.mode = ChannelMode::DuskToDawn;
  away.exceptions = {{{2027, 7, 1}, {2027, 7, 14}, false}};
  const TYearPlan plan = BuildYearPlan(settings);

  const PlanCheck blind = CheckPlan(plan, 2027, SkyOf(settings), 5);
  EXPECT_FALSE(blind.withSettings);
  ASSERT_EQ(blind.channels.size(), 3u);
  for (const ChannelCheck& channel : blind.channels) {
    EXPECT_GT(channel.maxDeviationMinutes, 60) << channel.channel;
    EXPECT_FALSE(channel.settings);
  }
  const NightCheck& june = NightOf(blind.channels[0], {2027, 6, 11});  // a Friday
  ASSERT_TRUE(june.dawn);
  EXPECT_EQ(june.dawn->planSecond, 25 * 3600) << "the cut-off's 01:00";
  EXPECT_LT(june.dawn->minutes, -200);

  const PlanCheck seen = CheckPlan(plan, 2027, SkyOf(settings), 5, {}, &settings);
  EXPECT_TRUE(seen.withSettings);
  ASSERT_EQ(seen.channels.size(), 3u);
  EXPECT_EQ(seen.channels[0].maxDeviationMinutes, 0);
  EXPECT_EQ(seen.channels[1].maxDeviationMinutes, 0);
  EXPECT_EQ(seen.channels[2].maxDeviationMinutes, 0);
  EXPECT_EQ(seen.channels[0].settings, cut);
  EXPECT_TRUE(seen.withinTolerance);
  const NightCheck& thursday = NightOf(seen.channels[0], {2027, 6, 10});
  EXPECT_FALSE(thursday.dusk || thursday.dawn) << "a night off is nothing to compare";
  const NightCheck& newYear = NightOf(seen.channels[0], {2027, 1, 4});  // a Monday, a holiday
  ASSERT_TRUE(newYear.dawn);
  EXPECT_EQ(newYear.dawn->minutes, 0) << "on till dawn: no cut-off on a holiday";

  // Three degrees west the sky is some 12 minutes later; the cut-off and
  // the nights off still count for nothing.
  const Sky west{52.52, 10.40, settings.zone, kStandardDepression};
  const ChannelCheck there = CheckPlan(plan, 2027, west, 5, 0, &settings).channels.at(0);
  const NightCheck& winter = NightOf(there, {2027, 1, 8});  // a Friday
  ASSERT_TRUE(winter.dusk && winter.dawn);
  EXPECT_NEAR(winter.dusk->minutes, -12, 2);
  EXPECT_NEAR(winter.dawn->minutes, -12, 2);
  EXPECT_FALSE(NightOf(there, {2027, 1, 11}).dusk) << "a Monday, off";

  // A plan cut off from 00:00 where its settings say 01:00 is an hour early.
  PlanSettings other = settings;
  other.channels[0].cutOff->fromMinute = 0;
  const ChannelCheck early =
      CheckPlan(BuildYearPlan(other), 2027, SkyOf(settings), 5, 0, &settings).channels.at(0);
  EXPECT_EQ(early.maxDeviationMinutes, 60);
  ASSERT_TRUE(early.worst);
  EXPECT_EQ(early.worst->event, NightEvent::Dawn);
  EXPECT_EQ(early.worst->minutes, -60);
}

// A timer plan file's days come back as the plan they were written from.
TEST(PlanCheck, ReadsTheYearPlanOfATimerPlanFile) {
  PlanSettings settings = test::Berlin(2027);
  settings.channels[1].mode = ChannelMode::Fixed;
  settings.channels[2].cutOff = NightCutOff{23 * 60, 4 * 60};
  settings.channels[2].mode = ChannelMode::DuskToDawn;
  TYearPlan built = BuildYearPlan(settings);
  const std::vector<ChannelTimes> expected = PlanOnTimes(built);
  FoldDays(built);
  const std::vector<std::uint8_t> bytes = EncodePlanFile(built, "flash.bin");
  const TYearPlan read = YearPlanOf(DecodePlanFile(bytes, "plan.l5s"));
  EXPECT_EQ(PlanOnTimes(read), expected);
  EXPECT_EQ(CheckPlan(read, 2027, SkyOf(settings), 0, 0).channels.at(0).maxDeviationMinutes, 0);
}

}  // namespace
}  // namespace l5::planning

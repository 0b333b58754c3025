// The year's hours as the editor words them beside the legend and after the
// CSV export's days.
#include "editing/hours_text.h"

#include "editing/year_drawing.h"
#include "planning/year_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace l5::editing {
namespace {

// Channel 1 from 18:00 to 06:00 (4 380 h in 2027), with a load and a
// cut-off from 01:00 to 05:00 (1 460 h of them); channel 2 from 17:00 to
// 23:00 with no load; channel 3 off.
planning::PlanSettings Fixed2027() {
  planning::PlanSettings s = planning::DefaultSettings(2027);
  s.channels[0].mode = planning::ChannelMode::Fixed;
  s.channels[0].loadKw = 2;
  s.channels[0].cutOff = planning::NightCutOff{60, 300};
  s.channels[1].mode = planning::ChannelMode::Fixed;
  s.channels[1].fixedOnMinute = 17 * 60;
  s.channels[1].fixedOffMinute = 23 * 60;
  return s;
}

YearHours HoursFor(const planning::PlanSettings& s) {
  return YearHoursOf(planning::PlanOnTimes(planning::BuildYearPlan(s)), s);
}

TEST(HoursText, EachChannelWithItsEnergyAndWhatItsCutOffSaves) {
  const planning::PlanSettings s = Fixed2027();
  const YearHours hours = HoursFor(s);
  using Parts = std::vector<std::string>;
  EXPECT_EQ(ChannelHoursParts(hours, s, 0),
            (Parts{"— 2\u00A0920 ч в год, 5\u00A0840 кВт·ч",
                   "перерыв сберегает 1\u00A0460 ч и 2\u00A0920 кВт·ч"}));
  EXPECT_EQ(ChannelHoursParts(hours, s, 1), Parts{"— 2\u00A0190 ч в год"});
  EXPECT_EQ(ChannelHoursParts(hours, s, 2), Parts{"— не включается"});
  EXPECT_EQ(HoursCsv(hours, s),
            "\nchannel,hours,kwh,saved_hours,saved_kwh\n"
            "1,2920.00,5840.00,1460.00,2920.00\n"
            "2,2190.00,,,\n"
            "3,0.00,,,\n");
}

TEST(HoursText, TheLegendShowsThemAfterEachChannelOnARowOfItsOwn) {
  const planning::PlanSettings s = Fixed2027();
  PictureState state{true, s, -1, {}, HoursFor(s)};
  const TextMetrics metrics{[](std::string_view text) { return static_cast<int>(text.size()); }, 14,
                            11};
  const auto items = DescribeYearPicture(state, 4000, 600, metrics);
  const auto at = [&](const std::string& text) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const DrawItem& item) { return item.text == text; });
    EXPECT_NE(found, items.end()) << text;
    return found == items.end() ? Box{} : found->box;
  };
  const Box channel1 = at("Канал 1: по времени");
  const Box hours1 = at("— 2\u00A0920 ч в год, 5\u00A0840 кВт·ч");
  const Box saved1 = at("перерыв сберегает 1\u00A0460 ч и 2\u00A0920 кВт·ч");
  const Box channel2 = at("Канал 2: по времени");
  const Box hours2 = at("— 2\u00A0190 ч в год");
  const Box channel3 = at("Канал 3: выключен");
  EXPECT_EQ(hours1.y, channel1.y);
  EXPECT_GE(hours1.x, channel1.Right());
  EXPECT_EQ(saved1.y, channel1.y);
  EXPECT_GT(channel2.y, channel1.y) << "each channel on a row of its own";
  EXPECT_EQ(hours2.y, channel2.y);
  EXPECT_GT(channel3.y, channel2.y);
  // In a narrow picture the pieces wrap whole, under the channel.
  const auto narrow = DescribeYearPicture(state, 400, 600, metrics);
  for (const DrawItem& item : narrow) {
    if (item.kind == DrawItem::Kind::Text) {
      EXPECT_LE(item.box.Right(), 400) << item.text;
    }
  }
  // Without the hours (no plan yet) the legend is as before.
  state.hours.reset();
  const auto before = DescribeYearPicture(state, 4000, 600, metrics);
  EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                          [](const DrawItem& item) { return item.text == "Канал 3: выключен"; }));
}

}  // namespace
}  // namespace l5::editing

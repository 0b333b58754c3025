// What the year picture and the day table show, as each toolkit is told to
// draw and write it: measured with a plain font of fixed-width letters.
#include "editing/year_drawing.h"
#include "editing/day_rows.h"

#include "planning/plan_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace l5::editing {
namespace {

using Kind = DrawItem::Kind;

// Seven pixels a character, whatever its bytes.
const TextMetrics kMetrics{
    [](std::string_view text) {
      return 7 * static_cast<int>(std::count_if(text.begin(), text.end(),
                                                [](char c) { return (c & 0xC0) != 0x80; }));
    },
    14, 11};

PictureState WithPlan(int year = 2027) {
  return {true, planning::DefaultSettings(year), -1, {}, std::nullopt};
}

std::vector<std::string> Texts(const std::vector<DrawItem>& items, Kind kind) {
  std::vector<std::string> texts;
  for (const DrawItem& item : items) {
    if (item.kind == kind) texts.push_back(item.text);
  }
  return texts;
}

int Count(const std::vector<DrawItem>& items, Kind kind) {
  return static_cast<int>(std::count_if(
      items.begin(), items.end(), [kind](const DrawItem& item) { return item.kind == kind; }));
}

TEST(YearDrawing, WithoutAPlanItSaysHowToGetOne) {
  const auto items = DescribeYearPicture({}, 800, 420, kMetrics);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, Kind::Fill);
  EXPECT_EQ(items[0].ink, Ink::Background);
  EXPECT_EQ(items[1].text, "Плана ещё нет: нажмите «Новый план» или «Изменить план».");
  EXPECT_EQ(Count(items, Kind::Year), 0);
}

TEST(YearDrawing, TheYearWithItsHoursMonthsAndLegend) {
  const auto items = DescribeYearPicture(WithPlan(), 1200, 600, kMetrics);
  const Box year = YearBox(WithPlan(), 1200, 600, kMetrics);
  ASSERT_EQ(items.front().kind, Kind::Year);
  EXPECT_EQ(items.front().box, year);
  // Left of the year: room for "24:00"; the legend's rows and the month
  // names below it.
  EXPECT_EQ(year.x, 5 * 7 + 12);
  const std::vector<std::string> texts = Texts(items, Kind::Text);
  const std::vector<std::string> expected = {"00:00",
                                             "03:00",
                                             "06:00",
                                             "09:00",
                                             "12:00",
                                             "15:00",
                                             "18:00",
                                             "21:00",
                                             "24:00",
                                             "янв",
                                             "фев",
                                             "мар",
                                             "апр",
                                             "май",
                                             "июн",
                                             "июл",
                                             "авг",
                                             "сен",
                                             "окт",
                                             "ноя",
                                             "дек",
                                             "Канал 1: от заката до восхода",
                                             "Канал 2: выключен",
                                             "Канал 3: выключен",
                                             "смешанный цвет: каналы включены вместе",
                                             "смена времени",
                                             "начало месяца"};
  EXPECT_EQ(texts, expected);
  for (const DrawItem& item : items) {
    if (item.kind == Kind::Text || item.kind == Kind::Fill) {
      EXPECT_GE(item.box.x, 0) << item.text;
      EXPECT_LE(item.box.Bottom(), 600) << item.text << " inside the picture";
    }
  }
  EXPECT_EQ(Count(items, Kind::Frame), 1) << "no day framed";
}

TEST(YearDrawing, ANarrowPictureShortensAndWraps) {
  const auto wide = DescribeYearPicture(WithPlan(), 1200, 600, kMetrics);
  const auto narrow = DescribeYearPicture(WithPlan(), 300, 200, kMetrics);
  const auto monthsOf = [](const std::vector<DrawItem>& items) {
    std::vector<std::string> months;
    for (const DrawItem& item : items) {
      if (item.kind == Kind::Text && item.align == DrawItem::Align::Centre) {
        months.push_back(item.text);
      }
    }
    return months;
  };
  EXPECT_EQ(monthsOf(narrow).front(), "я") << "the first letter where the name does not fit";
  EXPECT_EQ(monthsOf(wide).front(), "янв");
  // Fewer hours in a short picture; the legend takes more rows, and the year
  // less height, in a narrow one.
  EXPECT_LT(Texts(narrow, Kind::Text).size(), Texts(wide, Kind::Text).size());
  EXPECT_GT(YearBox(WithPlan(), 1200, 600, kMetrics).height -
                YearBox(WithPlan(), 300, 600, kMetrics).height,
            0);
}

TEST(YearDrawing, TheChosenDayIsFramedAndAStalePlanGreyedWithItsReason) {
  PictureState state = WithPlan();
  state.selectedDay = 100;
  state.stale = "Ошибка в параметрах";
  const auto items = DescribeYearPicture(state, 1200, 600, kMetrics);
  const Box year = YearBox(state, 1200, 600, kMetrics);
  std::vector<const DrawItem*> frames;
  for (const DrawItem& item : items) {
    if (item.kind == Kind::Frame && item.ink == Ink::Fixed) frames.push_back(&item);
  }
  ASSERT_EQ(frames.size(), 2u) << "a dark frame and a light one inside it";
  EXPECT_EQ(frames[0]->penWidth, 3);
  EXPECT_EQ(frames[1]->colour, (Colour{255, 255, 255}));
  EXPECT_EQ(DayAt(year, frames[1]->box.x + 2, year.y + 1), 100);
  const auto grey = std::find_if(items.begin(), items.end(), [&](const DrawItem& item) {
    return item.kind == Kind::Fill && item.box == year;
  });
  ASSERT_NE(grey, items.end());
  EXPECT_EQ(grey->colour.alpha, 200);
  const std::vector<std::string> reasons = Texts(items, Kind::WrappedText);
  EXPECT_EQ(reasons, std::vector<std::string>{"Ошибка в параметрах"});
}

// Where the toolkit draws in the screen's own pixels, the margins, gaps,
// swatches, ticks and lines grow with the density it passes, to the nearest
// pixel; at 1 they are the design's.
TEST(YearDrawing, ItsMarginsAndLinesGrowWithTheScale) {
  PictureState state = WithPlan();
  state.selectedDay = 100;
  state.settings.holidays.russia = true;
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    // The design's pixels at the scale; each measure is rounded to a whole
    // pixel, a sum of two may be one off.
    const auto scaled = [scale](int designed) { return designed * scale; };
    const Box year = YearBox(state, 1200, 600, kMetrics, scale);
    EXPECT_NEAR(year.x - 5 * 7, scaled(2 * 6), 1.0) << "the gaps either side of the hours";
    EXPECT_NEAR(year.y - 14 / 2, scaled(2), 1.0) << "above the year";
    EXPECT_NEAR(1200 - year.Right(), scaled(2 * 6), 1.0) << "right of the year";
    const std::vector<Box> ticks = HolidayTicks(state, year, scale);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front().y - year.Bottom() + ticks.front().height, scaled(5), 1.0);

    const auto items = DescribeYearPicture(state, 1200, 600, kMetrics, scale);
    EXPECT_EQ(items.front().box, year);
    std::vector<int> frames, lines;
    for (const DrawItem& item : items) {
      if (item.kind == Kind::Frame) frames.push_back(item.penWidth);
      if (item.kind == Kind::Line) lines.push_back(item.penWidth);
    }
    ASSERT_EQ(frames.size(), 3u) << "the year's frame, the chosen day's dark and light frames";
    EXPECT_NEAR(frames[0], scaled(1), 1.0);
    EXPECT_NEAR(frames[1], scaled(3), 1.0);
    EXPECT_NEAR(frames[2], scaled(1), 1.0);
    ASSERT_FALSE(lines.empty());
    for (const int width : lines) EXPECT_NEAR(width, scaled(1), 1.0) << "an hour's line";
    const auto swatch = std::find_if(items.begin(), items.end(), [](const DrawItem& item) {
      return item.kind == Kind::Fill && item.colour == ChannelColour(0);
    });
    ASSERT_NE(swatch, items.end());
    EXPECT_NEAR(swatch->box.width, scaled(12), 1.0) << "the legend's swatch";
    EXPECT_NEAR(swatch->box.height, scaled(12), 1.0);
    // The legend's texts start a gap after their swatches, and every item
    // stays inside the picture.
    const auto text = std::find_if(items.begin(), items.end(), [](const DrawItem& item) {
      return item.kind == Kind::Text && item.text.starts_with("Канал 1");
    });
    ASSERT_NE(text, items.end());
    EXPECT_NEAR(text->box.x - swatch->box.Right(), scaled(4), 1.0);
    for (const DrawItem& item : items) {
      EXPECT_LE(item.box.Bottom(), 600) << item.text;
    }
  }
}

TEST(YearDrawing, APointOverTheYearTellsItsDayTimeAndChannels) {
  const Box year{50, 10, 732, 480};  // two columns a day, 20 rows an hour
  EXPECT_EQ(DayAt(year, 49, 100), std::nullopt);
  EXPECT_EQ(DayAt(year, 50, 10), 0);
  EXPECT_EQ(DayAt(year, 50 + 731, 489), 365);
  EXPECT_EQ(DayAt(year, 50 + 732, 100), std::nullopt);

  std::vector<planning::ChannelTimes> days(kDaysInPlan);
  days[31][0] = {{0, kTicksPerDay / 4}};  // channel 1 on until 06:00 on 1 February
  const std::string text = DescribePoint(WithPlan(), year, days, 50 + 62, 10 + 5 * 20);
  EXPECT_EQ(text,
            "День 31 — 1 февраля 2027 г., 05:00\nКанал 1: включён\nКанал 2: выключен\nКанал 3: "
            "выключен");
  EXPECT_EQ(DescribePoint({}, year, days, 50 + 62, 110), "") << "no plan";
}

TEST(YearDrawing, HolidaysAreTickedUnderTheirColumnsAndTold) {
  PictureState state = WithPlan();
  const Box plain = YearBox(state, 1200, 600, kMetrics);
  EXPECT_TRUE(HolidayTicks(state, plain).empty());
  EXPECT_EQ(Texts(DescribeYearPicture(state, 1200, 600, kMetrics), Kind::Text).back(),
            "начало месяца");

  // 1 to 8 January make one bar; 31 December is day 364 and day 365 again.
  state.settings.holidays.russia = true;
  state.settings.holidays.dates = {{std::nullopt, 12, 31}};
  const Box year = YearBox(state, 1200, 600, kMetrics);
  EXPECT_LT(year.height, plain.height) << "the ticks take room under the year";
  const std::vector<Box> ticks = HolidayTicks(state, year);
  ASSERT_EQ(ticks.size(), 8u) << "January, 23 Feb, 8 Mar, 1 and 9 May, 12 Jun, 4 Nov, 31 Dec";
  EXPECT_EQ(ticks.front().x, year.x);
  EXPECT_EQ(DayAt(year, ticks.front().Right() - 1, year.y), 7);
  EXPECT_EQ(ticks.front().y, year.Bottom() + 1);
  EXPECT_EQ(ticks.back().Right(), year.Right());
  EXPECT_EQ(ticks.back().x, year.x + year.width * 364 / static_cast<int>(kDaysInPlan));

  const auto items = DescribeYearPicture(state, 1200, 600, kMetrics);
  EXPECT_EQ(Texts(items, Kind::Text).back(), "праздник");
  const auto ticked = std::count_if(items.begin(), items.end(), [](const DrawItem& item) {
    return item.kind == Kind::Fill && item.colour == HolidayColour();
  });
  EXPECT_EQ(ticked, 8 + 1) << "the ticks and the legend's swatch";
  // The tool tip says so too.
  const std::vector<planning::ChannelTimes> days(kDaysInPlan);
  EXPECT_TRUE(DescribePoint(state, year, days, year.x, year.y)
                  .starts_with("День 0 — 1 января 2027 г., праздник, 00:00"));
}

TEST(DayRows, TheTablesTexts) {
  const struct {
    planning::Intervals on;
    const char* text;
  } cases[] = {
      {{}, "выключен"},
      {{{0, kTicksPerDay}}, "весь день"},
      {{{0, 16320}, {30600, kTicksPerDay}}, "00:00–09:04, 17:00–24:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(OnTimesText(c.on), c.text);
  EXPECT_EQ(DayColumnTitle(kDateColumn), "Дата");
  EXPECT_EQ(DayColumnTitle(kFirstChannelColumn + 2), "Канал 3");
  EXPECT_EQ(DayDateText(2027, 0), "01.01.2027");
  EXPECT_EQ(DayDateText(2027, 365), "31.12.2027");
  EXPECT_EQ(DayDateTip(2027, 365, kDaysInPlan),
            "В невисокосном году 31 декабря записано дважды, днями 364 и 365");
  EXPECT_EQ(DayDateTip(2028, 365, kDaysInPlan), "") << "a leap year's last day is its own";
  EXPECT_EQ(DayDateTip(2027, 364, kDaysInPlan), "");
}

}  // namespace
}  // namespace l5::editing

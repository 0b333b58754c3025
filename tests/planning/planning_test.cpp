// From plan settings to the days of a flash file.
#include "conversion/errors.h"
#include "conversion/flash_file.h"
#include "planning/calendar.h"
#include "planning/day_table.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/time_zone.h"
#include "planning/year_builder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace l5::planning {
namespace {

constexpr std::uint16_t kHour = 1800;  // ticks
constexpr std::uint32_t At(int hour, int minute = 0) {
  return static_cast<std::uint32_t>(hour * kHour + minute * 30);
}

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
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027-01-0x", ""}) {
    EXPECT_EQ(ParseDate(bad), std::nullopt) << bad;
  }
}

// Settings for Berlin under the European rule, channel 1 from dusk to dawn.
PlanSettings Berlin(int year) {
  PlanSettings s = DefaultSettings(year);
  s.latitude = 52.52;
  s.longitude = 13.40;
  s.zone = {60, DaylightSaving::European};
  return s;
}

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

TEST(PolarDaysAndNights, SunThatNeverSetsLeavesTheLightOffAndNeverRisesOn) {
  PlanSettings s = DefaultSettings(2027);
  s.latitude = 78.22;  // Longyearbyen
  s.longitude = 15.65;
  s.zone = {60, DaylightSaving::None};
  const std::size_t june21 = 171, december21 = 354;
  ASSERT_EQ(DateOfIndex(2027, june21), (PlanDate{2027, 6, 21}));
  EXPECT_EQ(ChannelOnTime(s, 0, june21), Intervals{});
  EXPECT_EQ(ChannelOnTime(s, 0, december21), (Intervals{{0, kTicksPerDay}}));
  const TYearPlan plan = BuildYearPlan(s);
  EXPECT_EQ(plan.Days[june21].Points, (std::vector<TSwitchPoint>{{0, 0, 0}}));
  EXPECT_EQ(plan.Days[december21].Points, (std::vector<TSwitchPoint>{{0, 1, 0}}));
}

TEST(YearBuilder, ChannelsCombineIntoBase5StateCodes) {
  PlanSettings s = DefaultSettings(2027);
  s.channels[0] = {};
  s.channels[0].mode = ChannelMode::Fixed;  // 18:00 to 06:00
  s.channels[1].mode = ChannelMode::Fixed;
  s.channels[1].fixedOnMinute = 17 * 60;
  s.channels[1].fixedOffMinute = 23 * 60;
  s.channels[2].mode = ChannelMode::Fixed;
  s.channels[2].fixedOnMinute = 20 * 60;
  s.channels[2].fixedOffMinute = 2 * 60;
  s.channels[2].cutOff = NightCutOff{22 * 60, 60};  // across midnight
  const std::vector<TSwitchPoint> expected = {
      {0, 1, 0},               // channel 1 only: channel 3 is cut off until 01:00
      {1 * kHour, 1 + 25, 0},  // channel 3 back until 02:00
      {2 * kHour, 1, 0},
      {6 * kHour, 0, 0},
      {17 * kHour, 5, 0},
      {18 * kHour, 1 + 5, 0},
      {20 * kHour, 1 + 5 + 25, 0},
      {22 * kHour, 1 + 5, 0},
      {23 * kHour, 1, 0},
  };
  EXPECT_EQ(BuildYearPlan(s).Days[40].Points, expected);
}

TEST(YearBuilder, DateExceptionsForceTheWholeDayAndTheLaterOneWins) {
  PlanSettings s = DefaultSettings(2027);
  s.channels[0].mode = ChannelMode::Fixed;
  s.channels[0].cutOff = NightCutOff{60, 300};
  s.channels[0].exceptions = {{{2027, 12, 24}, {2027, 12, 31}, true},
                              {{2027, 12, 27}, {2027, 12, 27}, false}};
  EXPECT_EQ(ChannelOnTime(s, 0, 357), (Intervals{{0, kTicksPerDay}})) << "24 December, cut-off too";
  EXPECT_EQ(ChannelOnTime(s, 0, 360), Intervals{}) << "27 December";
  EXPECT_EQ(ChannelOnTime(s, 0, 365), (Intervals{{0, kTicksPerDay}})) << "the repeated 31 December";
  EXPECT_EQ(ChannelOnTime(s, 0, 356),
            (Intervals{{0, 2 * kHour / 2}, {5 * kHour, 6 * kHour}, {18 * kHour, kTicksPerDay}}));
}

TEST(YearBuilder, DuskToDawnFollowsTheSunWithOffsets) {
  PlanSettings s = DefaultSettings(2027);  // Moscow, UTC+3
  s.channels[0].onOffsetMinutes = 15;
  s.channels[0].offOffsetMinutes = -20;
  const SunDay sun = SunTimes(2027, 1, 1, s.latitude, s.longitude);
  const Intervals on = ChannelOnTime(s, 0, 0);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0].second, std::round(*sun.sunriseUtc + 180) * 30 - 20 * 30);
  EXPECT_EQ(on[1].first, std::round(*sun.sunsetUtc + 180) * 30 + 15 * 30);
  EXPECT_EQ(on[1].second, kTicksPerDay);
}

TEST(SettingsFile, RoundTripsEverySetting) {
  PlanSettings s = Berlin(2028);
  s.channels[0].onOffsetMinutes = -10;
  s.channels[0].depression = kCivilDepression;
  s.channels[0].cutOff = NightCutOff{23 * 60 + 30, 4 * 60 + 45};
  s.channels[1].mode = ChannelMode::Fixed;
  s.channels[1].fixedOnMinute = 17 * 60 + 5;
  s.channels[1].onOffsetMinutes = 25;  // kept for when the mode goes back to dusk to dawn
  s.channels[1].exceptions = {{{2028, 2, 29}, {2028, 3, 2}, true}};
  s.channels[2].exceptions = {{{2027, 12, 31}, {2028, 1, 1}, false}};
  EXPECT_EQ(SettingsFromJson(SettingsToJson(s), "s.json"), s);

  test::TempDir dir;
  WritePlan(dir / "x.bin", s);
  EXPECT_EQ(LoadSettings(SettingsPathFor(dir / "x.bin")), s);
  EXPECT_TRUE(test::Exists(dir / "x.bin"));
}

TEST(SettingsFile, NamesWhatIsWrong) {
  const std::string good = SettingsToJson(DefaultSettings(2027));
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"{", "settings: not valid JSON"},
      {with("\"year\": 2027", "\"yr\": 2027"), "settings: \"year\" is missing"},
      {with("55.75", "\"north\""), "location.latitude: is not a number"},
      {with("\"none\"", "\"summer\""),
       "time_zone.daylight_saving: \"summer\" is neither none nor european"},
      {with("\"mode\": \"off\"", "\"mode\": \"sometimes\""),
       "channels[1].mode: \"sometimes\" is none of off, dusk_to_dawn, fixed"},
  };
  for (const auto& [json, message] : cases) {
    try {
      SettingsFromJson(json, "s.json");
      ADD_FAILURE() << "no error for " << message;
    } catch (const SettingsError& error) {
      EXPECT_EQ(std::string(error.what()), "Invalid plan settings \"s.json\": " + message);
      EXPECT_FALSE(error.Problem());
    }
  }
  // Values out of range come with the problem, for the front end to word.
  const std::pair<std::string, PlanProblem> outOfRange[] = {
      {with("\"year\": 2027", "\"year\": 1800"),
       PlanProblem::OutOfRange(std::nullopt, PlanField::Year, 1800, 1901, 2099)},
      {with("\"depression_degrees\": 0.833", "\"depression_degrees\": 40"),
       PlanProblem::OutOfRange(0, PlanField::Depression, 40, -5, 18)},
  };
  for (const auto& [json, problem] : outOfRange) {
    try {
      SettingsFromJson(json, "s.json");
      ADD_FAILURE() << "no error for field " << static_cast<int>(problem.field);
    } catch (const SettingsError& error) {
      EXPECT_EQ(error.Problem(), problem);
      EXPECT_NE(std::string(error.what()).find("\"s.json\""), std::string::npos);
    }
  }

  const std::string badTime = with("\"18:00\"", "\"24:00\"");
  EXPECT_THROW(SettingsFromJson(badTime, "s.json"), SettingsError);
  std::string noOffsets = good;  // channel 1 is dusk to dawn and needs its offsets
  const auto at = noOffsets.find("\"on_offset_minutes\": 0,");
  noOffsets.erase(at, std::string("\"on_offset_minutes\": 0,").size());
  try {
    SettingsFromJson(noOffsets, "s.json");
    ADD_FAILURE() << "missing offset accepted";
  } catch (const SettingsError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Invalid plan settings \"s.json\": channels[0]: \"on_offset_minutes\" is missing");
  }
}

// ---------------------------------------------------------------------------
// One timeline of nights

PlanSettings CivilAt(double latitude, double longitude, TimeZone zone) {
  PlanSettings s = DefaultSettings(2027);
  s.latitude = latitude;
  s.longitude = longitude;
  s.zone = zone;
  s.channels[0].depression = kCivilDepression;
  return s;
}

// St Petersburg at the end of June: the civil dusk of the evening of 25 June
// comes at 00:11 on the 26th, and the dawn at 01:52 (the ephemeris has
// 00:11.46 and 01:51.65; see sun_times_test.cpp).
TEST(NightsTimeline, ADuskAfterMidnightSwitchesOnAtItsTimeOnTheNextDay) {
  const PlanSettings s = CivilAt(60.0, 30.3, {180, DaylightSaving::None});
  const std::size_t june25 = 175, june26 = 176;
  ASSERT_EQ(DateOfIndex(2027, june26), (PlanDate{2027, 6, 26}));
  const Intervals evening = ChannelOnTime(s, 0, june25);
  ASSERT_FALSE(evening.empty()) << "the short night before, after its own midnight";
  EXPECT_NE(evening.front().first, 0u);
  EXPECT_LT(evening.back().second, kTicksPerDay) << "no switch-on in the evening of the 25th";
  EXPECT_EQ(ChannelOnTime(s, 0, june26).front(), std::make_pair(At(0, 11), At(1, 52)));
  // The flash file says the same: off at 00:00, on at 00:11.
  const TYearPlan plan = BuildYearPlan(s);
  const auto& points = plan.Days[june26].Points;
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[0], (TSwitchPoint{0, 0, 0}));
  EXPECT_EQ(points[1], (TSwitchPoint{static_cast<std::uint16_t>(At(0, 11)), 1, 0}));
  EXPECT_EQ(points[2], (TSwitchPoint{static_cast<std::uint16_t>(At(1, 52)), 0, 0}));
}

// 65°N, 25.5°E (Oulu), UTC+2 with daylight saving, civil twilight. The night
// of 15 May is the last one until the end of July in which the Sun gets below
// -6°, for 20 minutes (the ephemeris: 01:04.23 to 01:23.78 on the 16th).
TEST(NightsTimeline, WhiteNightsHaveNoSwitchingAndAShortDipIsOnToTheMinute) {
  PlanSettings s = CivilAt(65.0, 25.5, {120, DaylightSaving::European});
  const std::size_t may16 = 135, may17 = 136, july28 = 208, july29 = 209;
  ASSERT_EQ(DateOfIndex(2027, may16), (PlanDate{2027, 5, 16}));
  ASSERT_EQ(DateOfIndex(2027, july29), (PlanDate{2027, 7, 29}));
  const std::vector<Intervals> year = ChannelYear(s, 0);
  EXPECT_EQ(year[may16], (Intervals{{At(1, 4), At(1, 24)}}));
  for (std::size_t day = may17; day <= july28; ++day) {
    EXPECT_EQ(year[day], Intervals{}) << "day " << day;
  }
  ASSERT_FALSE(year[july29].empty()) << "the first dark night after, from 00:59.68";
  EXPECT_EQ(year[july29].front().first, At(1, 0));

  // Offsets that leave nothing of the short night switch nothing.
  s.channels[0].onOffsetMinutes = 15;
  s.channels[0].offOffsetMinutes = -10;
  EXPECT_EQ(ChannelOnTime(s, 0, may16), Intervals{});
}

// Tromsø, 69.65°N, in the polar night: the Sun stays below the horizon all
// day, so the light stays on from the dusk before to the dawn after.
TEST(NightsTimeline, APolarNightDayIsOnAllDay) {
  PlanSettings s = DefaultSettings(2027);
  s.latitude = 69.65;
  s.longitude = 18.96;
  s.zone = {60, DaylightSaving::None};
  const std::vector<Intervals> year = ChannelYear(s, 0);
  for (std::size_t day = 340; day <= 364; ++day) {  // 7 to 31 December
    EXPECT_EQ(year[day], (Intervals{{0, kTicksPerDay}})) << "day " << day;
  }
  EXPECT_EQ(year[0], (Intervals{{0, kTicksPerDay}})) << "1 January, the same night";
  // A plain winter day farther south still has its day.
  s.latitude = 65.0;
  EXPECT_EQ(ChannelOnTime(s, 0, 354).size(), 2u);
}

// ---------------------------------------------------------------------------
// Reading a year plan back

TEST(DayOnTimes, ReadsEachChannelFromItsDigitAndTheLastPointInForce) {
  const Intervals none, allDay{{0, kTicksPerDay}};
  struct Case {
    const char* what;
    std::vector<TSwitchPoint> points;
    std::uint8_t before;
    ChannelTimes expected;
  };
  auto at = [](int hour) { return static_cast<std::uint16_t>(At(hour)); };
  const Case cases[] = {
      {"evening to morning",
       {{0, 1, 0}, {at(6), 0, 0}, {at(18), 1, 0}},
       0,
       {Intervals{{0, At(6)}, {At(18), kTicksPerDay}}, none, none}},
      {"out of order; of points at one time, the one standing last holds",
       {{at(12), 0, 0}, {0, 1, 0}, {at(12), 1, 0}, {at(18), 1, 0}, {at(18), 0, 0}},
       0,
       {Intervals{{0, At(18)}}, none, none}},
      {"any non-zero digit is on", {{0, 2 + 3 * 5 + 4 * 25, 0}}, 0, {allDay, allDay, allDay}},
      {"channel 2 alone", {{0, 10, 0}}, 0, {none, allDay, none}},
      {"channel 3 alone", {{0, 25, 0}}, 0, {none, none, allDay}},
      {"a fourth digit is no channel", {{0, 125, 0}}, 0, {none, none, none}},
      {"before the first point, the day before goes on",
       {{at(6), 0, 0}},
       1 + 5,
       {Intervals{{0, At(6)}}, Intervals{{0, At(6)}}, none}},
      {"a day without points keeps the state", {}, 25, {none, none, allDay}},
  };
  for (const Case& c : cases) {
    TDayPlan day;
    day.Points = c.points;
    EXPECT_EQ(DayOnTimes(day, c.before), c.expected) << c.what;
  }
}

TEST(PlanOnTimes, CarriesEachDaysLastStateIntoTheNext) {
  TYearPlan plan;
  plan.Days[0].Points = {{static_cast<std::uint16_t>(At(20)), 1 + 25, 0}};
  plan.Days[1].Points = {{static_cast<std::uint16_t>(At(5)), 25, 0}};
  plan.Days[3].Points = {{static_cast<std::uint16_t>(At(7)), 0, 0}};
  const std::vector<ChannelTimes> days = PlanOnTimes(plan);
  ASSERT_EQ(days.size(), kDaysInPlan);
  EXPECT_EQ(days[0][0], (Intervals{{At(20), kTicksPerDay}}));
  EXPECT_EQ(days[1][0], (Intervals{{0, At(5)}}));
  EXPECT_EQ(days[2][2], (Intervals{{0, kTicksPerDay}})) << "a day without points";
  EXPECT_EQ(days[3][2], (Intervals{{0, At(7)}}));
  EXPECT_EQ(days[4][2], Intervals{});
}

// ---------------------------------------------------------------------------
// Problems in the settings

TEST(PlanProblems, NameTheChannelTheSettingItsValueAndItsRange) {
  struct Case {
    std::function<void(PlanSettings&)> edit;
    PlanProblem problem;
  };
  const std::optional<int> plan;
  const Case cases[] = {
      {[](PlanSettings& s) { s.year = 2100; },
       PlanProblem::OutOfRange(plan, PlanField::Year, 2100, 1901, 2099)},
      {[](PlanSettings& s) { s.latitude = 90.5; },
       PlanProblem::OutOfRange(plan, PlanField::Latitude, 90.5, -90, 90)},
      {[](PlanSettings& s) { s.longitude = -181; },
       PlanProblem::OutOfRange(plan, PlanField::Longitude, -181, -180, 180)},
      {[](PlanSettings& s) { s.zone.utcOffsetMinutes = 845; },
       PlanProblem::OutOfRange(plan, PlanField::UtcOffset, 845, -840, 840)},
      {[](PlanSettings& s) { s.channels[1].onOffsetMinutes = 721; },
       PlanProblem::OutOfRange(1, PlanField::OnOffset, 721, -720, 720)},
      {[](PlanSettings& s) { s.channels[2].offOffsetMinutes = -800; },
       PlanProblem::OutOfRange(2, PlanField::OffOffset, -800, -720, 720)},
      {[](PlanSettings& s) { s.channels[0].depression = -5.5; },
       PlanProblem::OutOfRange(0, PlanField::Depression, -5.5, -5, 18)},
      {[](PlanSettings& s) { s.channels[0].fixedOnMinute = 1440; },
       PlanProblem::OutOfRange(0, PlanField::FixedOn, 1440, 0, 1439)},
      {[](PlanSettings& s) { s.channels[1].fixedOffMinute = -1; },
       PlanProblem::OutOfRange(1, PlanField::FixedOff, -1, 0, 1439)},
      {[](PlanSettings& s) {
         s.channels[2].cutOff = NightCutOff{1440, 60};
       },
       PlanProblem::OutOfRange(2, PlanField::CutOffFrom, 1440, 0, 1439)},
      {[](PlanSettings& s) {
         s.channels[2].cutOff = NightCutOff{60, 2000};
       },
       PlanProblem::OutOfRange(2, PlanField::CutOffTo, 2000, 0, 1439)},
      {[](PlanSettings& s) {
         s.channels[1].exceptions = {{{2027, 1, 1}, {2027, 1, 2}, true},
                                     {{2027, 3, 1}, {2027, 2, 28}, false}};
       },
       PlanProblem::EndsBeforeItBegins(1, {2027, 3, 1}, {2027, 2, 28})},
      {[](PlanSettings& s) {  // the first of two problems
         s.channels[0].depression = 40;
         s.year = 1900;
       },
       PlanProblem::OutOfRange(plan, PlanField::Year, 1900, 1901, 2099)},
  };
  EXPECT_EQ(ProblemIn(DefaultSettings(2027)), std::nullopt);
  for (const Case& c : cases) {
    PlanSettings s = DefaultSettings(2027);
    c.edit(s);
    EXPECT_EQ(ProblemIn(s), c.problem) << "field " << static_cast<int>(c.problem.field);
  }
  PlanSettings nan = DefaultSettings(2027);
  nan.channels[0].depression = std::numeric_limits<double>::quiet_NaN();
  const auto problem = ProblemIn(nan);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, PlanField::Depression);

  // Nothing is written for such settings; the error carries the problem.
  test::TempDir dir;
  PlanSettings bad = DefaultSettings(2027);
  bad.channels[2].offOffsetMinutes = -800;
  try {
    WritePlan(dir / "x.bin", bad);
    ADD_FAILURE() << "written";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.Problem(), ProblemIn(bad));
  }
  EXPECT_FALSE(test::Exists(dir / "x.bin"));
}

// Settings with the given place, location and zone fields and three
// channels that are off.
std::string SettingsWith(const std::string& fields) {
  return "{\"year\": 2027, " + fields +
         ", \"channels\": [{\"mode\": \"off\"}, {\"mode\": \"off\"}, {\"mode\": \"off\"}]}";
}

std::string Refusal(const std::string& json) {
  try {
    SettingsFromJson(json, "s.json");
    return "(read)";
  } catch (const SettingsError& error) {
    const std::string text = error.what();
    const std::string prefix = "Invalid plan settings \"s.json\": ";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
  }
}

// The problem a refused zone comes with, for each front end to word.
std::optional<PlanProblem> ZoneRefused(const std::string& json) {
  try {
    SettingsFromJson(json, "s.json");
  } catch (const SettingsError& error) {
    return error.Problem();
  }
  return std::nullopt;
}

TEST(SettingsFile, ZonesByNameAndOffsetAreEitherOr) {
  const std::string manual =
      "\"time_zone\": {\"utc_offset_minutes\": 300, \"daylight_saving\": \"none\"}";
  const std::string location = "\"location\": {\"latitude\": 56.84, \"longitude\": 60.61}";
  EXPECT_EQ(Refusal(SettingsWith(location + ", \"zone\": \"Asia/Yekaterinburg\", " + manual)),
            "settings: give \"zone\" or \"time_zone\", not both");
  EXPECT_EQ(Refusal(SettingsWith(location)), "settings: \"zone\" or \"time_zone\" is missing");
  EXPECT_EQ(Refusal(SettingsWith(manual)), "settings: \"location\" is missing");
  EXPECT_EQ(SettingsFromJson(SettingsWith(location + ", " + manual), "s.json").zone, TimeZone{300});
#ifndef _WIN32
  EXPECT_EQ(ZoneRefused(SettingsWith(location + ", \"zone\": \"Mars/Olympus_Mons\"")),
            PlanProblem::UnknownZone("Mars/Olympus_Mons"));
  PlanSettings s = Berlin(2028);
  s.zone = NamedZone("America/New_York");
  const std::string json = SettingsToJson(s);
  EXPECT_NE(json.find("\"zone\": \"America/New_York\""), std::string::npos) << json;
  EXPECT_EQ(json.find("time_zone"), std::string::npos) << json;
  EXPECT_EQ(SettingsFromJson(json, "s.json"), s);
#else
  // Without the tz database every name is one it does not know.
  EXPECT_EQ(ZoneRefused(SettingsWith(location + ", \"zone\": \"Asia/Yekaterinburg\"")),
            PlanProblem::UnknownZone("Asia/Yekaterinburg"));
#endif
}

TEST(SettingsFile, APlaceAloneGivesTheCoordinatesAndTheZone) {
#ifndef _WIN32
  const PlanSettings s = SettingsFromJson(SettingsWith("\"place\": \"Екатеринбург\""), "s.json");
  EXPECT_EQ(s.place, "Екатеринбург");
  EXPECT_NEAR(s.latitude, 56.84, 0.05);
  EXPECT_NEAR(s.longitude, 60.61, 0.05);
  EXPECT_EQ(s.zone, NamedZone("Asia/Yekaterinburg"));
  // Written, the place keeps its coordinates and zone: a later change to the
  // town data does not move the plan.
  const std::string json = SettingsToJson(s);
  EXPECT_NE(json.find("\"location\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"zone\": \"Asia/Yekaterinburg\""), std::string::npos) << json;
  EXPECT_EQ(SettingsFromJson(json, "s.json"), s);
  const PlanSettings named = SettingsFromJson(
      SettingsWith("\"place\": \"Дом\", \"location\": {\"latitude\": 1, \"longitude\": 2}, "
                   "\"zone\": \"Europe/Moscow\""),
      "s.json");
  EXPECT_EQ(named.place, "Дом") << "beside a location a place is only its name";
  EXPECT_EQ(named.latitude, 1);

  // An offset of its own wins over the town's zone.
  const PlanSettings manual = SettingsFromJson(
      SettingsWith("\"place\": \"Екатеринбург\", \"time_zone\": {\"utc_offset_minutes\": 360, "
                   "\"daylight_saving\": \"none\"}"),
      "s.json");
  EXPECT_EQ(manual.zone, TimeZone{360});
  EXPECT_NEAR(manual.latitude, 56.84, 0.05);

  const std::string ambiguous = Refusal(SettingsWith("\"place\": \"Железногорск\""));
  EXPECT_EQ(ambiguous.rfind("place: \"Железногорск\" names 2 towns; add the region or the country "
                            "after a comma: ",
                            0),
            0u)
      << ambiguous;
#else
  EXPECT_EQ(Refusal(SettingsWith("\"place\": \"Екатеринбург\"")),
            "place: Places by name (\"Екатеринбург\") are not available in this build; give the "
            "latitude and longitude instead");
#endif
}

}  // namespace
}  // namespace l5::planning

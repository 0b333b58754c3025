// Plan settings files: every setting written and read back, and what is
// wrong in one named.
#include "planning/settings_file.h"

#include "planning/plan_writer.h"
#include "planning/sun_times.h"
#include "planning/time_zone.h"
#include "tests/planning/plan_fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace l5::planning {
namespace {

using test::Berlin;

// Sets fields away from their defaults, so that one dropped by the writer or the reader shows up
// as an inequality. The same settings then go round twice: as text through SettingsToJson and
// SettingsFromJson, and on disk through WritePlan and LoadSettings.
TEST(SettingsFile, RoundTripsEverySetting) {
  PlanSettings s = Berlin(2028);
  s.channels[0].onOffsetMinutes = -10;
  s.channels[0].depression = kCivilDepression;
  // Minutes after midnight: 23:30 is 1410 and 04:45 is 285, so this cut-off starts later in the
  // day than it ends and runs over midnight.
  s.channels[0].cutOff = NightCutOff{23 * 60 + 30, 4 * 60 + 45};
  s.channels[1].mode = ChannelMode::Fixed;
  s.channels[1].fixedOnMinute = 17 * 60 + 5;
  s.channels[1].onOffsetMinutes = 25;  // kept for when the mode goes back to dusk to dawn
  // 29 February is a real date here because 2028 is a leap year.
  s.channels[1].exceptions = {{{2028, 2, 29}, {2028, 3, 2}, true}};
  // Starts in the year before the plan's and ends on its first day; both dates have to come back
  // with their own year.
  s.channels[2].exceptions = {{{2027, 12, 31}, {2028, 1, 1}, false}};
  // A holiday without a year is written MM-DD and one with a year YYYY-MM-DD, so both spellings
  // are covered. 29 February stands without a year, as a date that only some years have.
  s.holidays = {true, {{std::nullopt, 12, 31}, {2028, 5, 10}, {std::nullopt, 2, 29}}};
  // Needs the cut-off set above, since it is reached through the optional. Bit 1 is Monday, as the
  // "mon" expected further down shows, which makes bit 4 Thursday.
  s.channels[0].cutOff->nights = WeekdayBit(0) | WeekdayBit(4);
  s.channels[1].days = WorkingDays{WeekdayBit(5) | WeekdayBit(6), true};
  s.channels[2].days = WorkingDays{0, true};  // holidays only
  EXPECT_EQ(SettingsFromJson(SettingsToJson(s), "s.json"), s);

  test::TempDir dir;
  // WritePlan leaves two files, the flash file at the path given and the settings beside it;
  // SettingsPathFor derives the name of the second from the first.
  WritePlan(dir / "x.bin", s);
  EXPECT_EQ(LoadSettings(SettingsPathFor(dir / "x.bin")), s);
  EXPECT_TRUE(test::Exists(dir / "x.bin"));
}

TEST(SettingsFile, NamesWhatIsWrong) {
  const std::string good = SettingsToJson(DefaultSettings(2027));
  // Changes the first occurrence only, which decides the channel a case is about: the first
  // "mode": "off" belongs to channels[1], the first depression to channels[0]. The text looked for
  // must occur, because replace throws std::out_of_range when given npos.
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Each pair is a complete settings text and the message expected after the common prefix. The
  // lone brace fails at column 2, where the text ends just after it.
  const std::pair<std::string, std::string> cases[] = {
      {"{", "settings: not valid JSON (line 1, column 2)"},
      {with("\"year\": 2027", "\"yr\": 2027"), "settings: unknown field \"yr\""},
      {with("55.75", "\"north\""), "location.latitude: is not a number"},
      {with("\"none\"", "\"summer\""),
       "time_zone.daylight_saving: \"summer\" is neither none nor european"},
      {with("\"mode\": \"off\"", "\"mode\": \"sometimes\""),
       "channels[1].mode: \"sometimes\" is none of off, dusk_to_dawn, fixed"},
  };
  for (const auto& [json, message] : cases) {
    try {
      SettingsFromJson(json, "s.json");
      // Reached only when the reader accepted the text. ADD_FAILURE records that and lets the loop
      // go on to the remaining cases.
      ADD_FAILURE() << "no error for " << message;
    } catch (const SettingsError& error) {
      EXPECT_EQ(std::string(error.what()), "Invalid plan settings \"s.json\": " + message);
      // Only a well-formed value that breaks a planning rule carries a PlanProblem; a wrong type,
      // an unknown field or an unknown word has its message alone.
      EXPECT_FALSE(error.Problem());
    }
  }
  // Text that is not JSON comes with where and why, for the front end to word.
  try {
    SettingsFromJson("{\"year\": 2027\n  \"place\": \"Мурманск\"}", "s.json");
    ADD_FAILURE() << "no error for a missing comma";
  } catch (const SettingsSyntaxError& error) {
    SettingsSyntax expected;
    expected.cause = SettingsSyntax::Cause::MissingComma;
    expected.expected = SettingsSyntax::Expected::CommaOrObjectEnd;
    expected.line = 2;
    expected.column = 3;
    expected.found = "\"place\"";
    EXPECT_EQ(error.Syntax(), expected);
    EXPECT_FALSE(error.Problem());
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
      // The whole problem is compared: the channel (none for the year, 0 for the first channel's
      // depression), the field, the value given and both limits, such as 1800 against 1901 to
      // 2099.
      EXPECT_EQ(error.Problem(), problem);
      EXPECT_NE(std::string(error.what()).find("\"s.json\""), std::string::npos);
    }
  }

  const std::string badTime = with("\"18:00\"", "\"24:00\"");
  EXPECT_THROW(SettingsFromJson(badTime, "s.json"), SettingsError);
}

// The settings written hold the holidays always, and a cut-off's nights and
// a channel's days only where they are not every night and day.
TEST(SettingsFile, WritesNightsAndDaysOnlyWhereTheyAreNotEvery) {
  PlanSettings s = DefaultSettings(2027);
  s.channels[0].cutOff = NightCutOff{};
  s.channels[1].days = WorkingDays{kEveryWeekday, false};  // every weekday: every day
  const std::string json = SettingsToJson(s);
  EXPECT_NE(json.find("\"holidays\": []"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"nights\""), std::string::npos) << json;
  EXPECT_EQ(json.find("\"days\""), std::string::npos) << json;
  // The days come back as no value, not as the full set assigned above, so these settings do not
  // equal what is read from them. That is why only this field is compared here, and the whole
  // settings only after the next change.
  EXPECT_EQ(SettingsFromJson(json, "s.json").channels[1].days, std::nullopt);
  // An empty list has to be written out, because leaving "nights" out means every night, the
  // opposite.
  s.channels[0].cutOff->nights = 0;  // a cut-off that never holds is kept as one
  s.channels[1].days = WorkingDays{WeekdayBit(1), false};
  const std::string some = SettingsToJson(s);
  EXPECT_NE(some.find("\"nights\": []"), std::string::npos) << some;
  // Pins the layout too: two spaces a level put a channel's fields at six and the items of their
  // lists at eight.
  EXPECT_NE(some.find("\"days\": [\n        \"mon\"\n      ]"), std::string::npos) << some;
  EXPECT_EQ(SettingsFromJson(some, "s.json"), s);
}

// A file needs only what differs from the defaults.
TEST(SettingsFile, AShortFileGivesTheSameFlashFileAsTheCompleteSettingsWrittenForIt) {
  const std::string brief =
      R"({"year": 2027, "place": "Санкт-Петербург", "channels": [{"mode": "dusk_to_dawn"}]})";
  const PlanSettings read = SettingsFromJson(brief, "short.json");
  PlanSettings expected = DefaultSettings(2027);  // channels 2 and 3 off
  expected.place = "Санкт-Петербург";
  // Both coordinates are taken from the result, so the comparison below does not depend on the
  // exact figures in the town data. The latitude gets its own check with a tolerance.
  expected.latitude = read.latitude;
  expected.longitude = read.longitude;
  expected.zone = NamedZone("Europe/Moscow");
  EXPECT_EQ(read, expected);
  EXPECT_NEAR(read.latitude, 59.94, 0.05);

  // What the editor would write for it, every field there.
  const std::string complete = SettingsToJson(read);
  for (const char* field : {"\"on_offset_minutes\": 0", "\"depression_degrees\": 0.833",
                            "\"on\": \"18:00\"", "\"off\": \"06:00\"", "\"holidays\": []"}) {
    EXPECT_NE(complete.find(field), std::string::npos) << field << " in " << complete;
  }
  test::TempDir dir;
  WritePlan(dir / "short.bin", read);
  WritePlan(dir / "complete.bin", SettingsFromJson(complete, "complete.json"));
  // Equal bytes show that the defaults filled in on reading are the ones written out. The settings
  // files are compared as well, and as the two plans have different names, neither file can hold
  // its own name.
  EXPECT_EQ(test::ReadBytes(dir / "short.bin"), test::ReadBytes(dir / "complete.bin"));
  EXPECT_EQ(test::ReadBytes(dir / "short.bin.plan.json"),
            test::ReadBytes(dir / "complete.bin.plan.json"));
}

// Settings with the given place, location and zone fields and three
// channels that are off.
std::string SettingsWith(const std::string& fields) {
  // The fields go between two fixed commas, so they must be at least one member, with no comma at
  // either end.
  return "{\"year\": 2027, " + fields +
         ", \"channels\": [{\"mode\": \"off\"}, {\"mode\": \"off\"}, {\"mode\": \"off\"}]}";
}

// Gives the message without its common prefix, or "(read)" for a text that is accepted, so one
// EXPECT_EQ covers both outcomes. A message with another beginning is returned whole and so shows
// up in the mismatch.
std::string Refusal(const std::string& json) {
  try {
    SettingsFromJson(json, "s.json");
    return "(read)";
  } catch (const SettingsError& error) {
    const std::string text = error.what();
    const std::string prefix = "Invalid plan settings \"s.json\": ";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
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
  // Also the result for an error without a problem, so a comparison with an expected problem fails
  // in either case.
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
  EXPECT_EQ(ZoneRefused(SettingsWith(location + ", \"zone\": \"Mars/Olympus_Mons\"")),
            PlanProblem::UnknownZone("Mars/Olympus_Mons"));
  PlanSettings s = Berlin(2028);
  s.zone = NamedZone("America/New_York");
  const std::string json = SettingsToJson(s);
  EXPECT_NE(json.find("\"zone\": \"America/New_York\""), std::string::npos) << json;
  // Since a file with both forms is refused, the writer must leave "time_zone" out when the zone
  // has a name, or its own output could not be read.
  EXPECT_EQ(json.find("time_zone"), std::string::npos) << json;
  EXPECT_EQ(SettingsFromJson(json, "s.json"), s);
}

TEST(SettingsFile, APlaceAloneGivesTheCoordinatesAndTheZone) {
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
  // Yekaterinburg is at 300 minutes, so 360 can only have come from the file.
  EXPECT_EQ(manual.zone, TimeZone{360});
  EXPECT_NEAR(manual.latitude, 56.84, 0.05);

  // A name most towns of which are far smaller means the largest, and the
  // reader says which it took.
  std::optional<PlaceChoice> choice;
  const PlanSettings moscow =
      SettingsFromJson(SettingsWith("\"place\": \"Москва\""), "s.json", &choice);
  EXPECT_NEAR(moscow.latitude, 55.75, 0.01);
  EXPECT_NEAR(moscow.longitude, 37.62, 0.01);
  EXPECT_EQ(moscow.zone, NamedZone("Europe/Moscow"));
  // Asserted, not expected, because the lines below dereference the choice; the size is asserted
  // for the same reason before its first element is read.
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->text, "Москва");
  ASSERT_EQ(choice->passedOver.size(), 1u);
  EXPECT_EQ(choice->passedOver[0].zone, "America/Los_Angeles");
  // The choice still holds the answer for the name before, so this also shows that the reader
  // clears it when there was nothing to choose.
  SettingsFromJson(SettingsWith("\"place\": \"Екатеринбург\""), "s.json", &choice);
  EXPECT_FALSE(choice) << "one town of the name";

  // Here no town is taken as the largest and the name is refused. Only the start of the message is
  // compared, which leaves the list of towns after the colon open.
  const std::string ambiguous = Refusal(SettingsWith("\"place\": \"Железногорск\""));
  EXPECT_EQ(ambiguous.rfind("place: \"Железногорск\" names 2 towns; add the region or the country "
                            "after a comma: ",
                            0),
            0u)
      << ambiguous;
}

// Each case one change away from a file that is read.
TEST(SettingsFile, RefusesBadNightsDaysHolidaysAndUnknownFieldsByName) {
  const std::string good = R"({"year": 2027, "location": {"latitude": 59.94, "longitude": 30.31},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "holidays": ["RU", "12-31"],
    "channels": [{"mode": "dusk_to_dawn", "days": ["fri", "sat", "holidays"],
      "night_cut_off": {"from": "01:00", "to": "05:00", "nights": ["sun", "thu"]},
      "exceptions": [{"from": "2027-01-01", "to": "2027-01-02", "state": "on"}]}]})";
  // Changes the first occurrence only. A text that does not occur fails the expectation and comes
  // back unchanged, so the other cases still run.
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::string weekdays = "(mon, tue, wed, thu, fri, sat, sun)";
  const std::string holidays = "is not a holiday (MM-DD, YYYY-MM-DD or RU)";
  // Positions in the messages count from 0, so "thu", second in its list, is nights[1]. An unknown
  // field is reported ahead of a wrong type: with "nights" turned into a text and "x" added, the
  // message names "x". A name close to a known one brings a suggestion, while "colour" and "dst"
  // bring none. 2027-02-29 is refused because 2027 is not a leap year.
  const std::pair<std::string, std::string> cases[] = {
      {with(R"("thu"]})", R"("fri "]})"),
       R"(channels[0].night_cut_off.nights[1]: "fri " is not a weekday )" + weekdays},
      {with(R"(["sun")", R"(["Mon")"),
       R"(channels[0].night_cut_off.nights[0]: "Mon" is not a weekday )" + weekdays},
      {with(R"(["sun")", R"([7)"), "channels[0].night_cut_off.nights[0]: is not a text"},
      {with(R"("nights": [)", R"("nights": "sun", "x": [)"),
       "channels[0].night_cut_off: unknown field \"x\""},
      {with(R"("holidays"])", R"("holiday"])"),
       R"(channels[0].days[2]: "holiday" is not a day (mon, tue, wed, thu, fri, sat, sun or holidays))"},
      {with(R"("12-31")", R"("02-30")"), R"(holidays[1]: "02-30" )" + holidays},
      {with(R"("12-31")", R"("13-01")"), R"(holidays[1]: "13-01" )" + holidays},
      {with(R"("12-31")", R"("2027-02-29")"), R"(holidays[1]: "2027-02-29" )" + holidays},
      {with(R"("12-31")", R"("12-31\n")"), "holidays[1]: \"12-31\n\" " + holidays},
      {with(R"(["RU")", R"(["RU ")"), R"(holidays[0]: "RU " )" + holidays},
      {with(R"(["RU")", R"(["ru")"), R"(holidays[0]: "ru" )" + holidays},
      {with(R"(["RU", "12-31"])", R"("RU")"), "holidays: is not a list"},
      {with(R"("night_cut_off")", R"("night_cutoff")"),
       R"(channels[0]: unknown field "night_cutoff"; did you mean "night_cut_off"?)"},
      {with(R"("mode")", R"("Mode")"),
       R"(channels[0]: unknown field "Mode"; did you mean "mode"?)"},
      {with(R"("days")", R"("colour")"), R"(channels[0]: unknown field "colour")"},
      {with(R"("holidays": [)", R"("holiday": [)"),
       R"(settings: unknown field "holiday"; did you mean "holidays"?)"},
      {with(R"("latitude")", R"("lat")"),
       R"(location: unknown field "lat"; did you mean "latitude"?)"},
      {with(R"("daylight_saving")", R"("dst")"), R"(time_zone: unknown field "dst")"},
      {with(R"("nights")", R"("night")"),
       R"(channels[0].night_cut_off: unknown field "night"; did you mean "nights"?)"},
      {with(R"({"from": "2027)", R"({"form": "2027)"),
       R"(channels[0].exceptions[0]: unknown field "form"; did you mean "from"?)"},
      {with(R"(, "to": "05:00")", ""), R"(channels[0].night_cut_off: "to" is missing)"},
      {with("}]}]}", R"(}]}, {"mode": "off"}, {"mode": "off"}, {"mode": "fixed"}]})"),
       "channels: holds 4 channels; a plan has 3 at most"},
      {with(R"("mode": "dusk_to_dawn", )", ""), R"(channels[0]: "mode" is missing)"},
      {with(R"("channels": [{)", R"("channels": [7, {)"), "channels[0]: is not an object"},
  };
  // The unchanged text must be read; otherwise a refusal below could come from something other
  // than the one change made.
  EXPECT_EQ(Refusal(good), "(read)");
  for (const auto& [json, message] : cases) EXPECT_EQ(Refusal(json), message) << json;

  // The channels left out are off; none at all is a plan that switches nothing.
  const std::string noChannels = good.substr(0, good.find("\"channels\"")) + R"("channels": []})";
  const PlanSettings none = SettingsFromJson(noChannels, "s.json");
  // The first channel is off as well, although DefaultSettings has it switch from dusk to dawn:
  // channels left out of a file take the plain ChannelSettings, not the default plan's.
  for (const ChannelSettings& channel : none.channels) EXPECT_EQ(channel, ChannelSettings{});
}

}  // namespace
}  // namespace l5::planning

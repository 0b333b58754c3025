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
  EXPECT_EQ(ZoneRefused(SettingsWith(location + ", \"zone\": \"Mars/Olympus_Mons\"")),
            PlanProblem::UnknownZone("Mars/Olympus_Mons"));
  PlanSettings s = Berlin(2028);
  s.zone = NamedZone("America/New_York");
  const std::string json = SettingsToJson(s);
  EXPECT_NE(json.find("\"zone\": \"America/New_York\""), std::string::npos) << json;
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
  EXPECT_EQ(manual.zone, TimeZone{360});
  EXPECT_NEAR(manual.latitude, 56.84, 0.05);

  const std::string ambiguous = Refusal(SettingsWith("\"place\": \"Железногорск\""));
  EXPECT_EQ(ambiguous.rfind("place: \"Железногорск\" names 2 towns; add the region or the country "
                            "after a comma: ",
                            0),
            0u)
      << ambiguous;
}

}  // namespace
}  // namespace l5::planning

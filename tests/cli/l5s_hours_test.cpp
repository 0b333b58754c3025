// `l5s hours` against what the other commands print: the hours are the sum of
// the stretches `plan --csv` lists, the same from settings, their flash file
// and its timer plan file; kWh and what a cut-off saves follow from them.
#include "tests/cli/l5s_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

namespace l5 {
namespace {

using test::L5s;
using test::Result;

// Kazan's coordinates and offset: a dusk-to-dawn channel with a cut-off and
// a load, one without either, and a fixed channel with a load.
std::string Settings(bool cutOff) {
  const std::string cut =
      cutOff ? R"(, "night_cut_off": {"from": "01:00", "to": "05:00"})" : std::string();
  return R"({"year": 2027,
    "location": {"latitude": 55.79, "longitude": 49.12},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "channels": [{"mode": "dusk_to_dawn", "load_kw": 2.5)" +
         cut + R"(},
                 {"mode": "dusk_to_dawn"},
                 {"mode": "fixed", "on": "17:00", "off": "23:00", "load_kw": 1}]})";
}

void WriteText(const std::string& path, const std::string& text) {
  test::WriteBytes(path, test::Bytes(text.begin(), text.end()));
}

int Minutes(const std::string& clock) {
  return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
}

// Hours per channel and month summed from `plan --csv`'s rows
// (day,date,channel,on,off), the year's own days only.
std::array<std::array<double, 12>, 3> HoursFromCsv(const std::string& csv, int daysInYear) {
  std::array<std::array<double, 12>, 3> hours{};
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string day, date, channel, on, off;
    std::getline(fields, day, ',');
    std::getline(fields, date, ',');
    std::getline(fields, channel, ',');
    std::getline(fields, on, ',');
    std::getline(fields, off, ',');
    if (std::stoi(day) >= daysInYear) continue;
    const int month = std::stoi(date.substr(5, 2)) - 1;
    hours[std::stoi(channel) - 1][month] += (Minutes(off) - Minutes(on)) / 60.0;
  }
  return hours;
}

class L5sHours : public L5s {
 protected:
  nlohmann::json Hours(const std::vector<std::string>& args) {
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
};

TEST_F(L5sHours, AreTheSumOfThePlansStretchesFromEveryKindOfFile) {
  const std::string settings = dir / "kazan.json";
  WriteText(settings, Settings(true));
  const Result csv = l5s({"plan", "--csv", settings});
  ASSERT_EQ(csv.exit, 0) << csv.err;
  const auto expected = HoursFromCsv(csv.out, 365);

  const nlohmann::json fromSettings = Hours({"hours", "--json", settings});
  EXPECT_EQ(fromSettings["year"], 2027);
  EXPECT_EQ(fromSettings["year_from"], "settings");
  for (int channel = 0; channel < 3; ++channel) {
    const auto& entry = fromSettings["channels"][channel];
    double year = 0;
    for (int month = 0; month < 12; ++month) {
      EXPECT_NEAR(entry["months"][month]["hours"].get<double>(), expected[channel][month], 0.01)
          << "channel " << channel + 1 << ", month " << month + 1;
      year += expected[channel][month];
    }
    EXPECT_NEAR(entry["hours"].get<double>(), year, 0.01) << "channel " << channel + 1;
  }
  EXPECT_NEAR(fromSettings["channels"][2]["hours"].get<double>(), 365 * 6, 0.001);

  // The flash file (its settings beside it) and its timer plan file.
  const std::string flash = dir / "kazan.bin";
  const std::string plan = dir / "kazan.l5s";
  ASSERT_EQ(l5s({"plan", settings, flash}).exit, 0);
  ASSERT_EQ(l5s({"convert", flash, plan}).exit, 0);
  EXPECT_EQ(Hours({"hours", "--json", flash}), fromSettings);
  const nlohmann::json fromPlan = Hours({"hours", "--json", "--year", "2027", plan});
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_EQ(fromPlan["channels"][channel]["months"].size(), 12u);
    for (int month = 0; month < 12; ++month) {
      EXPECT_EQ(fromPlan["channels"][channel]["months"][month]["hours"],
                fromSettings["channels"][channel]["months"][month]["hours"]);
    }
    // Without settings nothing is known of loads or cut-offs.
    EXPECT_TRUE(fromPlan["channels"][channel]["kwh"].is_null());
    EXPECT_TRUE(fromPlan["channels"][channel]["saved_hours"].is_null());
  }
}

TEST_F(L5sHours, GiveTheEnergyOfTheLoadAndWhatTheCutOffSaves) {
  const std::string with = dir / "with.json";
  const std::string without = dir / "without.json";
  WriteText(with, Settings(true));
  WriteText(without, Settings(false));
  const nlohmann::json cut = Hours({"hours", "--json", with});
  const nlohmann::json uncut = Hours({"hours", "--json", without});

  const auto& channel1 = cut["channels"][0];
  EXPECT_EQ(channel1["load_kw"], 2.5);
  for (int month = 0; month < 12; ++month) {
    const auto& row = channel1["months"][month];
    const double saved =
        uncut["channels"][0]["months"][month]["hours"].get<double>() - row["hours"].get<double>();
    EXPECT_NEAR(row["saved_hours"].get<double>(), saved, 0.02) << month + 1;
    EXPECT_NEAR(row["kwh"].get<double>(), row["hours"].get<double>() * 2.5, 0.03) << month + 1;
    EXPECT_NEAR(row["saved_kwh"].get<double>(), row["saved_hours"].get<double>() * 2.5, 0.03);
  }
  // January's nights are dark from 01:00 to 05:00: four hours each.
  EXPECT_NEAR(channel1["months"][0]["saved_hours"].get<double>(), 31 * 4, 0.001);
  // The channel without a cut-off saves nothing and has no load.
  EXPECT_TRUE(cut["channels"][1]["saved_hours"].is_null());
  EXPECT_TRUE(cut["channels"][1]["kwh"].is_null());
  EXPECT_NEAR(cut["channels"][2]["kwh"].get<double>(), 365 * 6 * 1.0, 0.001);
  EXPECT_TRUE(uncut["channels"][0]["saved_hours"].is_null());

  // The text shows the same figures.
  const Result text = l5s({"hours", with});
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_NE(text.out.find("Channel 1, load 2.5 kW, with a night cut-off"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  January       "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Channel 3, load 1 kW"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("2190.00"), std::string::npos) << text.out;
}

TEST_F(L5sHours, RefuseWrongUsage) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"hours"},
                                                                {"hours", "a", "b"},
                                                                {"hours", "--year", "1800", "a"},
                                                                {"hours", "--csv", "a"}}) {
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, 2) << args.size() << r.err;
  }
}

}  // namespace
}  // namespace l5

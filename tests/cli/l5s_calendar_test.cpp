// Nights by weekday and holidays through l5s itself: the plan a script gets
// from a settings file, and a misspelt field refused before anything is
// written.
#include "tests/cli/l5s_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace l5 {
namespace {

using test::L5s;
using test::Result;

// Channel 1 from 18:00 to 06:00 with a cut-off from 01:00 to 05:00 in the
// nights of Sunday to Thursday, Russia's holidays aside; `cutOff` is the name
// the file gives the cut-off.
std::string WeekdayCutOff(const std::string& cutOff = "night_cut_off") {
  return R"({"year": 2027,
    "location": {"latitude": 55.75, "longitude": 37.62},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "holidays": ["RU"],
    "channels": [{"mode": "fixed", ")" +
         cutOff + R"(": {"from": "01:00", "to": "05:00",
                    "nights": ["sun", "mon", "tue", "wed", "thu"]}}]})";
}

// The CSV rows of one date, without the day's index.
std::vector<std::string> RowsOf(const std::string& csv, const std::string& date) {
  std::vector<std::string> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    const auto comma = line.find(',');
    if (line.compare(comma + 1, date.size() + 1, date + ",") == 0) {
      rows.push_back(line.substr(comma + 1));
    }
  }
  return rows;
}

TEST_F(L5s, PlanCutsTheNightsOfTheWeekdaysNamedButNotAHolidays) {
  std::ofstream(test::PathOf(dir / "s.json")) << WeekdayCutOff();
  const Result csv = l5s({"plan", "--csv", dir / "s.json"});
  ASSERT_EQ(csv.exit, 0) << csv.err;
  const std::vector<std::string> cut = {"2027-04-05,1,00:00,01:00", "2027-04-05,1,05:00,06:00",
                                        "2027-04-05,1,18:00,24:00"};
  EXPECT_EQ(RowsOf(csv.out, "2027-04-05"), cut) << "Sunday's night";
  EXPECT_EQ(RowsOf(csv.out, "2027-04-10"),
            (std::vector<std::string>{"2027-04-10,1,00:00,06:00", "2027-04-10,1,18:00,24:00"}))
      << "Friday's night";
  EXPECT_EQ(RowsOf(csv.out, "2027-05-10"),
            (std::vector<std::string>{"2027-05-10,1,00:00,06:00", "2027-05-10,1,18:00,24:00"}))
      << "Sunday 9 May's night, a holiday";
  const std::vector<std::string> newYear = RowsOf(csv.out, "2027-01-01");
  ASSERT_FALSE(newYear.empty());
  EXPECT_EQ(newYear.front(), "2027-01-01,1,00:00,01:00")
      << "the night of Thursday 31 December 2026";
}

TEST_F(L5s, PlanRefusesAMisspeltFieldAndWritesNothing) {
  std::ofstream(test::PathOf(dir / "s.json")) << WeekdayCutOff("night_cutoff");
  const Result refused = l5s({"plan", dir / "s.json", dir / "plan.bin"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_EQ(refused.err, "l5s: Invalid plan settings \"" + dir / "s.json" +
                             "\": channels[0]: unknown field \"night_cutoff\"; did you mean "
                             "\"night_cut_off\"?\n");
  EXPECT_FALSE(test::Exists(dir / "plan.bin"));
  EXPECT_FALSE(test::Exists(dir / "plan.bin.plan.json"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"s.json"});
}

}  // namespace
}  // namespace l5

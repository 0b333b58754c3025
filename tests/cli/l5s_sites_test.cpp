// `l5s sites` as a lighting service runs it: forty cabinets from one list,
// each site's files the same as `l5s plan` and `l5s convert` make them, bad
// rows reported and nothing written for them or outside the folder.
#include "tests/cli/l5s_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace l5 {
namespace {

using test::L5s;
using test::Result;

const std::string kChannels = R"("channels": [
    {"mode": "dusk_to_dawn", "night_cut_off": {"from": "01:00", "to": "05:00"}, "load_kw": 1.5},
    {"mode": "dusk_to_dawn"}, {"mode": "fixed", "on": "18:00", "off": "23:00"}])";

void WriteText(const std::string& path, const std::string& text) {
  test::WriteBytes(path, test::Bytes(text.begin(), text.end()));
}

// Names of the entries of `folder`, sorted, in UTF-8.
std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::u8string(folder.begin(), folder.end()))) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct GoodSite {
  std::string name;
  std::string row;       ///< its fields after the name
  std::string settings;  ///< the same site as settings for `l5s plan`
};

std::vector<GoodSite> GoodSites() {
  std::vector<GoodSite> sites;
  for (int i = 0; i < 34; ++i) {
    // Along the Volga and beyond, an hour's offset every few sites.
    const double latitude = 45.0 + i * 0.5;
    const double longitude = 30.0 + i * 1.5;
    const int hours = 2 + i / 8;
    std::ostringstream row, settings;
    row << latitude << "," << longitude << ",,+0" << hours << ":00,";
    settings << R"({"year": 2027, "location": {"latitude": )" << latitude << R"(, "longitude": )"
             << longitude << R"(}, "time_zone": {"utc_offset_minutes": )" << hours * 60
             << R"(, "daylight_saving": "none"}, )" << kChannels << "}";
    sites.push_back({"шкаф-" + std::to_string(i + 1), row.str(), settings.str()});
  }
  sites.push_back({"zone", "59.94,30.31,Europe/Moscow,,2028",
                   R"({"year": 2028, "location": {"latitude": 59.94, "longitude": 30.31},
                       "zone": "Europe/Moscow", )" +
                       kChannels + "}"});
  sites.push_back({"kazan", ",,,,", R"({"year": 2027, "place": "Казань", )" + kChannels + "}"});
  sites.push_back({"samara", "53.2,50.15,,+04:00,",
                   R"({"year": 2027, "location": {"latitude": 53.2, "longitude": 50.15},
                      "time_zone": {"utc_offset_minutes": 240, "daylight_saving": "none"}, )" +
                       kChannels + "}"});
  sites.push_back({"spb, центр", ",,,,2028",
                   R"({"year": 2028, "place": "Санкт-Петербург", )" + kChannels + "}"});
  return sites;
}

TEST_F(L5s, SitesMakeEachSitesFilesAsPlanAndConvertDoAndReportTheBadRows) {
  const std::vector<GoodSite> good = GoodSites();
  ASSERT_EQ(good.size(), 38u);
  WriteText(dir / "template.json", R"({"year": 2027, "place": "Москва", )" + kChannels + "}");
  // place, latitude, longitude, zone, utc_offset, year; a town by name
  // where the place is given.
  std::string list = "name,place,latitude,longitude,zone,utc_offset,year\n";
  for (std::size_t i = 0; i < good.size(); ++i) {
    const GoodSite& site = good[i];
    const bool named = site.settings.find("\"place\"") != std::string::npos;
    const std::string quoted =
        site.name.find(',') != std::string::npos ? "\"" + site.name + "\"" : site.name;
    if (named) {
      const std::string town = site.name == "kazan" ? "Казань" : "Санкт-Петербург";
      list += quoted + "," + town + "," + site.row + "\n";
    } else {
      list += quoted + ",," + site.row + "\n";
    }
    if (i == 10) list += "nowhere,Нигдеград,,,,,\n";  // line 13
    if (i == 20) list += "../x,Казань,,,,,\n";        // line 24
  }
  WriteText(dir / "sites.csv", list);

  const std::string out = dir / "out";
  const Result r = l5s({"sites", "--jobs", "3", dir / "sites.csv", dir / "template.json", out});
  EXPECT_EQ(r.exit, 1) << r.err;
  EXPECT_NE(r.err.find("line 13: nowhere: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 24: ../x: "), std::string::npos) << r.err;

  // Each good site's three files, byte for byte those the other commands
  // make from its settings, and nothing else in the folder.
  std::vector<std::string> expected{"summary.csv"};
  for (const GoodSite& site : good) {
    SCOPED_TRACE(site.name);
    const std::string settings = dir / ("ref-" + site.name + ".json");
    const std::string flash = dir / ("ref-" + site.name + ".bin");
    const std::string plan = dir / ("ref-" + site.name + ".l5s");
    WriteText(settings, site.settings);
    ASSERT_EQ(l5s({"plan", settings, flash}).exit, 0);
    const std::string made = dir / ("out/" + site.name + ".bin");
    ASSERT_EQ(l5s({"convert", made, plan}).exit, 0);
    EXPECT_EQ(test::ReadBytes(made), test::ReadBytes(flash));
    EXPECT_EQ(test::ReadBytes(made + ".plan.json"), test::ReadBytes(flash + ".plan.json"));
    EXPECT_EQ(test::ReadBytes(dir / ("out/" + site.name + ".l5s")), test::ReadBytes(plan));
    for (const char* end : {".bin", ".bin.plan.json", ".l5s"}) expected.push_back(site.name + end);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(EntriesOf(out), expected);
  EXPECT_FALSE(test::Exists(dir / "x.bin"));
  EXPECT_FALSE(test::Exists(dir / "x.l5s"));

  // The summary: a header and forty rows in the list's order.
  const std::string summary = test::ReadText(out + "/summary.csv");
  std::vector<std::string> rows;
  std::istringstream lines(summary);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 41u) << summary;
  EXPECT_EQ(rows[0], "name,status,place,latitude,longitude,zone,year,hours_1,hours_2,hours_3,kwh");
  EXPECT_EQ(rows[1].rfind("шкаф-1,ok,,45.00,30.00,+02:00,2027,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[12].rfind("nowhere,", 0), 0u) << rows[12];
  EXPECT_EQ(rows[12].find(",ok,"), std::string::npos);
  EXPECT_EQ(rows[23].rfind("../x,", 0), 0u) << rows[23];
  EXPECT_EQ(rows[40].rfind("\"spb, центр\",ok,Санкт-Петербург,59.94,30.31,Europe/Moscow,2028,", 0),
            0u)
      << rows[40];

  // A second run replaces the files whole and ends the same.
  const Result again = l5s({"sites", dir / "sites.csv", dir / "template.json", out});
  EXPECT_EQ(again.exit, 1);
  EXPECT_EQ(test::ReadText(out + "/summary.csv"), summary);
  EXPECT_EQ(EntriesOf(out), expected);
}

}  // namespace
}  // namespace l5

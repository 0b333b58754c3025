// The places data file: its reading refuses damage, and what the Windows
// build answers from it is what the places module answers on Linux, for
// every zone, year, character and town.
#include "planning/places_data.h"
#include "planning/module/module.h"
#include "planning/places_module.h"
#include "planning/text_folding.h"
#include "planning/town_search.h"
#include "planning/zone_table.h"

#include "conversion/file_io.h"
#include "conversion/utf8.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace l5::planning {
namespace {

PlacesData SmallData() {
  PlacesData data;
  data.offsetLists = {{{kDataFrom, 7200}, {1000, 10800}, {2000, 7200}}, {{kDataFrom, 0}}};
  data.zones = {{"Europe/Somewhere", 0}, {"Etc/UTC", 1}};
  data.foldings = {{U'Ё', "е"}, {U'-', " "}};
  data.towns = {{"Moskva", "Moscow", "Russia", "Москва", "Москва", "Россия", 55.75222, 37.61556,
                 "Europe/Moscow", 10381222}};
  return data;
}

TEST(PlacesData, ReadsBackWhatWasWrittenAndRefusesItCutAnywhere) {
  const std::vector<std::uint8_t> bytes = EncodePlacesData(SmallData());
  EXPECT_EQ(DecodePlacesData(bytes), SmallData());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::string error =
        test::ErrorText<PlacesDataError>([&] { DecodePlacesData(std::span(bytes).first(size)); });
    EXPECT_TRUE(error.starts_with("the places data is damaged") ||
                error == "this is no places data file")
        << size << ": " << error;
  }
}

TEST(PlacesData, RefusesDamage) {
  const std::vector<std::uint8_t> good = EncodePlacesData(SmallData());
  // The byte where each part begins in SmallData's file.
  constexpr std::size_t kVersion = 8, kZones = 12, kFirstZoneList = 16 + 4 + 16;
  constexpr std::size_t kLists = kZones + 4 + (4 + 16 + 4) + (4 + 7 + 4);
  constexpr std::size_t kSecondChange = kLists + 4 + 4 + 12;
  const struct {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"magic", 0, {'X'}, "this is no places data file"},
      {"version", kVersion, {2}, "the places data is of version 2, not 1"},
      {"zone count",
       kZones,
       {0xFF, 0xFF, 0xFF, 0x0F},
       "the places data is damaged: the zone count too large at byte 16"},
      {"a zone's list",
       kFirstZoneList,
       {9},
       "the places data is damaged: the zone Europe/Somewhere without its offsets at byte 115"},
      {"changes out of order",
       kSecondChange,
       {0, 0, 0, 0, 0, 0, 0, 0x80},
       "the places data is damaged: changes out of order at byte 87"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_EQ(test::ErrorText<PlacesDataError>([&] { DecodePlacesData(bytes); }), c.error)
        << c.what;
  }
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_EQ(
      test::ErrorText<PlacesDataError>([&] { DecodePlacesData(longer); }),
      "the places data is damaged: bytes after the end at byte " + std::to_string(good.size()));
}

// The data the build wrote, and the module's answers beside it.
class AgainstModule : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new PlacesData(DecodePlacesData(ReadWholeFile(L5_PLACES_DATA)));
  }
  static void TearDownTestSuite() { delete data_; }
  static PlacesData* data_;
};
PlacesData* AgainstModule::data_ = nullptr;

TEST_F(AgainstModule, EveryZoneHasTheModulesOffsetsAndClockChanges) {
  const ZoneTable table(data_->zones, data_->offsetLists);
  ASSERT_EQ(table.Names(), places_module::ZoneNamesInDatabase());
  // Every zone in every year: its offsets in winter and summer.
  for (const std::string& zone : table.Names()) {
    for (int year = 1901; year <= 2099; ++year) {
      for (const PlanDate date : {PlanDate{year, 1, 1}, PlanDate{year, 7, 1}}) {
        ASSERT_EQ(table.OffsetAt(zone, date, 720), places_module::ZoneOffsetAt(zone, date, 720))
            << zone << " " << FormatDate(date);
      }
    }
  }
  // Zones whose rules changed, or that change in half hours, through the
  // southern summer or back an hour in summer: every day of every year,
  // either side of each day and at each hour.
  for (const char* zone : {"Europe/Moscow", "Asia/Yekaterinburg", "America/New_York", "Europe/Kyiv",
                           "Australia/Lord_Howe", "Europe/Dublin", "Africa/Casablanca",
                           "Pacific/Chatham", "America/St_Johns"}) {
    for (int year = 1901; year <= 2099; ++year) {
      const std::size_t days = IsLeapYear(year) ? 366 : 365;
      for (std::size_t day = 0; day < days; ++day) {
        const PlanDate date = DateOfIndex(year, day);
        ASSERT_EQ(table.ClocksChangeOn(zone, date), places_module::ZoneClocksChangeOn(zone, date))
            << zone << " " << FormatDate(date);
        for (const double minute : {-840.0, 0.0, 60.0, 150.5, 600.0, 1380.0, 2280.0}) {
          ASSERT_EQ(table.OffsetAt(zone, date, minute),
                    places_module::ZoneOffsetAt(zone, date, minute))
              << zone << " " << FormatDate(date) << " " << minute;
        }
      }
    }
  }
  EXPECT_EQ(test::ErrorText<std::invalid_argument>([&] { table.Check("Mars/Olympus_Mons"); }),
            test::ErrorText<std::invalid_argument>(
                [&] { places_module::CheckZone("Mars/Olympus_Mons"); }));
}

TEST_F(AgainstModule, EveryCharacterAndTownNameFoldsAsGLibFoldsIt) {
  const FoldTable table(data_->foldings);
  std::string text;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text.clear();
    AppendUtf8(text, c);
    ASSERT_EQ(table.Fold(text), places_module::FoldedText(text)) << "U+" << std::hex << +c;
  }
  for (const TownRecord& town : data_->towns) {
    for (const std::string* name : {&town.name, &town.region, &town.country, &town.russianName,
                                    &town.russianRegion, &town.russianCountry}) {
      ASSERT_EQ(table.Fold(*name), places_module::FoldedText(*name)) << *name;
    }
  }
  // Separators at the ends and in runs, marks, and what is not UTF-8.
  for (const std::string& name :
       std::vector<std::string>{" -Санкт--Петербург. ", "St. Étienne", "Ёлки\u0301-Палки",
                                "a\u2014 \u00A0b", std::string("a\0b", 3), "\xC0\x80",
                                "\xED\xA0\x80", "\xF4\x90\x80\x80", "abc\xE2\x82", ""}) {
    EXPECT_EQ(table.Fold(name), places_module::FoldedText(name)) << name;
  }
}

TEST_F(AgainstModule, TheTownSearchFindsWhatTheModuleFinds) {
  const FoldTable folding(data_->foldings);
  ASSERT_EQ(data_->towns, places_module::TownsInLibrary());
  const TownSearch search(data_->towns, [&](std::string_view text) { return folding.Fold(text); });
  auto described = [](const std::vector<Place>& places) {
    std::string text;
    for (const Place& place : places) text += Describe(place) + "; ";
    return text;
  };
  for (const char* query : {"Санкт-Петербург", "Мурманск", "моск", "St. Etienne", "Kor",
                            "Железногорск", "Железногорск, Курская", "Springfield, Narnia", "ё",
                            " , Russia", "Москва, Россия, Москва"}) {
    EXPECT_EQ(described(search.Find(query, 20)), described(places_module::FindTowns(query, 20)))
        << query;
    EXPECT_EQ(test::Outcome([&] { return Describe(search.Named(query)); }),
              test::Outcome([&] { return Describe(places_module::TownNamed(query)); }))
        << query;
  }
}

TEST(PlacesDataTable, AMissingFileIsSaidAndTheDataAnswersOnceThere) {
  const places_module::Loaded missing = places_module::LoadData("/nonexistent/l5places.dat");
  EXPECT_EQ(missing.table, nullptr);
  EXPECT_TRUE(missing.problem.starts_with(
      "places and zones are not available: Cannot open file \"/nonexistent/l5places.dat\""))
      << missing.problem;
  const places_module::Loaded loaded = places_module::LoadData(L5_PLACES_DATA);
  ASSERT_NE(loaded.table, nullptr) << loaded.problem;
  int offset = 0;
  std::string error;
  ASSERT_TRUE(loaded.table->offsetAt("Europe/Moscow", {2012, 7, 1}, 0, offset, error)) << error;
  EXPECT_EQ(offset, 240) << "Moscow kept summer time all year from 2011 to 2014";
  ASSERT_TRUE(loaded.table->offsetAt("Europe/Moscow", {2015, 7, 1}, 0, offset, error)) << error;
  EXPECT_EQ(offset, 180);
  EXPECT_FALSE(loaded.table->knownZone("Mars/Olympus_Mons", error));
  EXPECT_EQ(error, "the time zone \"Mars/Olympus_Mons\" is not in the tz database");
}

}  // namespace
}  // namespace l5::planning

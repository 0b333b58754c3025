// Towns by name, in Russian and Latin spelling.
#include "planning/places.h"

#include "planning/town_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace l5::planning {
namespace {

// What a thrown PlaceError says.
std::string Refusal(const std::string& text) {
  try {
    const Place place = PlaceNamed(text);
    return "(found " + Describe(place) + ")";
  } catch (const PlaceError& error) {
    return error.what();
  }
}

TEST(Places, RussianAndLatinSpellingsFindOneTown) {
  ASSERT_TRUE(PlaceSearchAvailable());
  const struct {
    const char* query;
    const char* name;
    const char* region;
    const char* country;
  } cases[] = {
      {"Санкт-Петербург", "Санкт-Петербург", "Санкт-Петербург", "Россия"},
      {"санкт петербург", "Санкт-Петербург", "Санкт-Петербург", "Россия"},
      {"Saint Petersburg", "Saint Petersburg", "Saint Petersburg", "Russia"},
      {"SAINT-PETERSBURG", "Saint Petersburg", "Saint Petersburg", "Russia"},
      {"Екатеринбург", "Екатеринбург", "Свердловская область", "Россия"},
      {"Королёв", "Королёв", "Московская область", "Россия"},
      {"Королев", "Королёв", "Московская область", "Россия"},  // ё typed as е
  };
  for (const auto& c : cases) {
    const Place place = PlaceNamed(c.query);
    EXPECT_EQ(place.name, c.name) << c.query;
    EXPECT_EQ(place.region, c.region) << c.query;
    EXPECT_EQ(place.country, c.country) << c.query;
  }
  const Place spb = PlaceNamed("Санкт-Петербург");
  EXPECT_NEAR(spb.latitude, 59.94, 0.05);
  EXPECT_NEAR(spb.longitude, 30.31, 0.05);
  EXPECT_EQ(spb.zone, "Europe/Moscow");
  EXPECT_EQ(PlaceNamed("Екатеринбург").zone, "Asia/Yekaterinburg");
  EXPECT_EQ(PlaceNamed("Saint Petersburg").latitude, spb.latitude) << "one town, two spellings";
}

TEST(Places, SearchFindsNamesByTheirBeginningLargestFirst) {
  const std::vector<Place> found = FindPlaces("екатерин", 5);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].name, "Екатеринбург");
  for (const Place& place : found) EXPECT_EQ(place.name.rfind("Екатерин", 0), 0u) << place.name;
  for (std::size_t i = 1; i < found.size(); ++i) {
    EXPECT_GE(found[i - 1].population, found[i].population);
  }
  // A town called exactly so comes before larger ones that only begin so.
  const std::vector<Place> moscow = FindPlaces("Moscow");
  ASSERT_GE(moscow.size(), 2u);
  EXPECT_EQ(moscow[0].country, "Russia");
  EXPECT_EQ(FindPlaces("Spring", 3).size(), 3u);
  EXPECT_TRUE(FindPlaces("").empty());
  EXPECT_TRUE(FindPlaces("\xff\xfe").empty()) << "not UTF-8";
  EXPECT_TRUE(FindPlaces("Нигдеград").empty());
}

TEST(Places, AmbiguousAndUnknownNamesAreRefusedWithTheCandidates) {
  const std::string springfield = Refusal("Springfield");
  EXPECT_EQ(springfield.rfind("\"Springfield\" names ", 0), 0u) << springfield;
  EXPECT_NE(springfield.find("add the region or the country after a comma: "), std::string::npos);
  EXPECT_NE(springfield.find("Springfield, Illinois, United States of America (39.80, -89.64, "
                             "America/Chicago)"),
            std::string::npos)
      << springfield;

  const std::string iron = Refusal("Железногорск");
  EXPECT_EQ(iron.rfind("\"Железногорск\" names 2 towns", 0), 0u) << iron;
  EXPECT_NE(iron.find("Железногорск, Курская область, Россия"), std::string::npos) << iron;
  EXPECT_NE(iron.find("Железногорск, Красноярский край, Россия"), std::string::npos) << iron;

  // A region or a country (or their beginnings) after a comma settles it.
  EXPECT_EQ(PlaceNamed("Железногорск, Красноярский").zone, "Asia/Krasnoyarsk");
  EXPECT_NEAR(PlaceNamed("Springfield, Illinois").latitude, 39.80, 0.01);
  EXPECT_EQ(PlaceNamed("Moscow, Russia").zone, "Europe/Moscow");
  EXPECT_EQ(PlaceNamed("Moscow, Idaho").zone, "America/Los_Angeles");
  EXPECT_EQ(PlaceNamed("Москва, Россия").zone, "Europe/Moscow");

  EXPECT_EQ(Refusal("Нигдеград"),
            "No town is called \"Нигдеград\" among the towns of 15,000 people or more");
  const std::string partial = Refusal("Санкт");
  EXPECT_EQ(partial.rfind("No town is called \"Санкт\"; names that begin so: Санкт-Петербург, ", 0),
            0u)
      << partial;
  EXPECT_EQ(Refusal("Springfield, Narnia").rfind("No town is called \"Springfield, Narnia\"", 0),
            0u);
  EXPECT_EQ(Refusal(" , Russia"), "The place \" , Russia\" has no name");
}

// A name that several towns share means the one with ten times the people of
// any other; just under ten, it stays ambiguous. The towns' sizes are the
// data's: Moscow, Russia against Moscow, Idaho is some 400 to 1; Norfolk,
// Virginia against Norfolk, Nebraska 10.1; Henderson, Nevada against
// Henderson, Kentucky 9.9.
TEST(Places, ANameMeansItsFarLargestTown) {
  const struct {
    const char* query;
    const char* taken;  ///< Describe's beginning; nullptr: refused
    std::size_t passedOver;
  } cases[] = {
      {"Москва", "Москва, Москва, Россия (55.75, 37.62, Europe/Moscow)", 1},
      {"Moscow", "Moscow, Moscow, Russia (55.75, 37.62, Europe/Moscow)", 1},
      {"Paris", "Paris, Île-de-France Region, France", 1},
      {"Norfolk", "Norfolk, Virginia", 1},
      {"Henderson", nullptr, 0},
      {"Портленд", nullptr, 0},
      {"Железногорск", nullptr, 0},
      {"Moscow, Idaho", "Moscow, Idaho", 0},
      {"Санкт-Петербург", "Санкт-Петербург, Санкт-Петербург, Россия", 0},
  };
  for (const auto& c : cases) {
    std::optional<PlaceChoice> choice{PlaceChoice{}};  // emptied when nothing was chosen
    if (c.taken == nullptr) {
      EXPECT_THROW(PlaceNamed(c.query, &choice), PlaceError) << c.query;
      EXPECT_NE(Refusal(c.query).find(" names "), std::string::npos) << Refusal(c.query);
      continue;
    }
    const Place place = PlaceNamed(c.query, &choice);
    EXPECT_EQ(Describe(place).rfind(c.taken, 0), 0u) << c.query << ": " << Describe(place);
    EXPECT_EQ(choice.has_value(), c.passedOver > 0) << c.query;
    if (!choice) continue;
    EXPECT_EQ(choice->text, c.query);
    EXPECT_EQ(Describe(choice->taken), Describe(place));
    ASSERT_EQ(choice->passedOver.size(), c.passedOver) << c.query;
    EXPECT_GE(place.population, kFarLargerBy * choice->passedOver[0].population);
    // The editors' lists begin with the town taken.
    const std::vector<Place> listed = FindPlaces(c.query);
    ASSERT_FALSE(listed.empty()) << c.query;
    EXPECT_EQ(Describe(listed[0]), Describe(place)) << c.query;
  }
  EXPECT_EQ(Describe(PlaceNamed("Москва")), Describe(PlaceNamed("Москва, Россия")));
}

// The rule at its edge, over towns of our own: ten times is enough, a
// person fewer is not; a town the data holds twice does not count as
// another; and a region after the name chooses among the rest.
TEST(TownSearch, TakesATownOfTenTimesThePeopleOfEachOther) {
  auto search = [](unsigned larger, unsigned smaller) {
    std::vector<TownRecord> towns = {
        {"Alpha", "North", "Land", "", "", "", 1, 1, "Etc/UTC", larger},
        {"Alpha", "North", "Land", "", "", "", 1.5, 1.5, "Etc/UTC", 1000},  // a second entry
        {"Alpha", "South", "Land", "", "", "", 2, 2, "Etc/UTC", smaller},
        {"Alpha", "West", "Land", "", "", "", 3, 3, "Etc/UTC", smaller / 2},
    };
    // Folding as far as these names need: spaces aside.
    return std::make_unique<TownSearch>(std::move(towns), [](std::string_view text) {
      std::string folded;
      for (const char c : text) {
        if (c != ' ') folded += c;
      }
      return folded;
    });
  };
  std::vector<Place> passedOver;
  const Place taken = search(100000, 10000)->Named("Alpha", &passedOver);
  EXPECT_EQ(taken.region, "North");
  EXPECT_EQ(taken.latitude, 1);
  ASSERT_EQ(passedOver.size(), 2u);
  EXPECT_EQ(passedOver[0].region, "South");
  EXPECT_EQ(passedOver[1].region, "West");

  EXPECT_THROW(search(100000, 10001)->Named("Alpha", &passedOver), PlaceError);
  try {
    search(99999, 10000)->Named("Alpha");
    ADD_FAILURE() << "taken, though under ten times";
  } catch (const PlaceError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("\"Alpha\" names 4 towns", 0), 0u) << error.what();
  }
  EXPECT_EQ(search(99999, 10000)->Named("Alpha, South", &passedOver).latitude, 2);
  EXPECT_TRUE(passedOver.empty());
}

}  // namespace
}  // namespace l5::planning

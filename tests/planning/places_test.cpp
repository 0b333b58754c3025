// Towns by name, in Russian and Latin spelling.
#include "planning/places.h"

#include <gtest/gtest.h>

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


}  // namespace
}  // namespace l5::planning

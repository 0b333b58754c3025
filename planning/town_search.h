// The town search of places.h over a list of towns, whatever read them: the
// places module reads them from libgeonames, the Windows build from the
// data file made from the same library (places_data.h).
#pragma once

#include "planning/places.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace l5::planning {

/// A town as the data gives it.
struct TownRecord {
  std::string name, region, country;  ///< Latin spelling
  /// Russian spelling; the name empty where there is no translation. A
  /// region or country without a translation of its own is in Latin.
  std::string russianName, russianRegion, russianCountry;
  double latitude = 0, longitude = 0;
  std::string zone;
  unsigned population = 0;
  friend bool operator==(const TownRecord&, const TownRecord&) = default;
};

/// How names are compared: case, accents, hyphens and dots aside, so that
/// "Санкт-Петербург" and "санкт петербург" fold alike. Text that is not
/// UTF-8 folds to nothing, and nothing matches nothing.
using FoldText = std::function<std::string(std::string_view)>;

class TownSearch {
 public:
  TownSearch(std::vector<TownRecord> towns, FoldText fold);
  // The towns point into the records.
  TownSearch(const TownSearch&) = delete;
  TownSearch& operator=(const TownSearch&) = delete;

  /// FindPlaces and PlaceNamed (places.h); `passedOver`, when given, gets
  /// the towns a far larger one was taken over, and is emptied otherwise.
  std::vector<Place> Find(std::string_view query, std::size_t limit) const;
  Place Named(std::string_view text, std::vector<Place>* passedOver = nullptr) const;

 private:
  struct Names {
    std::string name, region, country;
    std::string foldedName, foldedRegion, foldedCountry;
  };
  struct Town {
    Names latin, russian;
    const TownRecord* record;
  };
  struct Match {
    const Town* town;
    const Names* names;  // the spelling that matched
    bool exact;
  };

  Names MakeNames(const std::string& name, const std::string& region,
                  const std::string& country) const;
  std::vector<Match> Matching(const std::string& folded, bool prefix) const;
  static bool Fits(const Town& town, const std::string& folded);
  static Place PlaceOf(const Town& town, const Names& names);

  std::vector<TownRecord> records_;
  FoldText fold_;
  std::vector<Town> towns_;
};

}  // namespace l5::planning

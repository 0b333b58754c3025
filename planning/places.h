// Towns by name: where a plan's lights are, without looking up coordinates.
//
/// The towns are those of GeoNames with 15,000 people or more, as Debian's
/// libgeonames carries them (about 24,000), each with its first-level region
/// (oblast, state), its country and its zone of the tz database. Names are
/// found in Latin spelling and in Russian, from the Russian translation the
/// library ships. They are read in the places module (places_module.h),
/// loaded on the first call of a function below (on Windows, from the places
/// data the build wrote from the same library); where it cannot be loaded,
/// the search finds nothing and PlaceNamed refuses every name, saying why.
#pragma once

#include "conversion/errors.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace l5::planning {

struct Place {
  /// Name, region and country in the spelling the search matched: Russian
  /// for a Russian query (Latin where no translation exists), else Latin.
  std::string name;
  std::string region;  ///< may be empty
  std::string country;
  double latitude = 0;   ///< degrees, north positive
  double longitude = 0;  ///< degrees, east positive
  std::string zone;      ///< "Europe/Moscow"
  unsigned population = 0;
};

/// A place name that names no place, or several.
class PlaceError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "PlaceError"; }
};

/// Whether the towns can be searched: this build has them and the places
/// module loads.
bool PlaceSearchAvailable();

/// Towns whose name begins with `query`, ignoring case, accents (ё is е) and
/// the difference between hyphens and spaces: those named exactly so first,
/// then the larger before the smaller; at most `limit`.
std::vector<Place> FindPlaces(std::string_view query, std::size_t limit = 20);

/// When a name fits several towns and one of them has at least this many
/// times the people of each other, that one is meant: "Москва" is the
/// capital, not the town in Idaho, as anyone saying it would mean.
inline constexpr unsigned kFarLargerBy = 10;

/// A name that fitted several towns, settled by kFarLargerBy: the town
/// taken and the others it was taken over, the larger first, for a front
/// end to say so and how to name another.
struct PlaceChoice {
  std::string text;  ///< the name as given
  Place taken;
  std::vector<Place> passedOver;
};

/// The one town that `text` names: "NAME", or "NAME, REGION", "NAME, COUNTRY"
/// or "NAME, REGION, COUNTRY", where each part after the name may be the
/// beginning of the region or country. Of several that fit, one far larger
/// than the rest (kFarLargerBy) is taken, and `choice`, when given, says so;
/// otherwise throws PlaceError listing the candidates, as when none fits.
/// (The few towns the data holds twice under one name, region and country:
/// the larger, without a word.) FindPlaces lists the town taken first.
Place PlaceNamed(std::string_view text, std::optional<PlaceChoice>* choice = nullptr);

/// "Михайловка, Волгоградская область, Россия (50.06, 43.24, Europe/Volgograd)".
std::string Describe(const Place& place);

}  // namespace l5::planning

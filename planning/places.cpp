#include "planning/places.h"

#include <stdexcept>

#if L5_HAVE_PLACES_MODULE
#include "planning/places_module.h"
#endif

namespace l5::planning {

#if L5_HAVE_PLACES_MODULE

bool PlaceSearchAvailable() { return places_module::Load().table != nullptr; }

std::vector<Place> FindPlaces(std::string_view query, std::size_t limit) {
  const places_module::Loaded& module = places_module::Load();
  if (module.table == nullptr) return {};
  std::vector<Place> places;
  std::string error;
  // The search reads memory only; what could fail is running out of it.
  if (!module.table->findPlaces(query, limit, places, error)) throw std::runtime_error(error);
  return places;
}

Place PlaceNamed(std::string_view text) {
  const places_module::Loaded& module = places_module::Load();
  if (module.table == nullptr) throw PlaceError(module.problem);
  Place place;
  std::string error;
  if (!module.table->placeNamed(text, place, error)) throw PlaceError(error);
  return place;
}

#else  // no town data

bool PlaceSearchAvailable() { return false; }

std::vector<Place> FindPlaces(std::string_view, std::size_t) { return {}; }

Place PlaceNamed(std::string_view text) {
  throw PlaceError("Places by name (\"" + std::string(text) +
                   "\") are not available in this build; give the latitude and longitude instead");
}

#endif

}  // namespace l5::planning

#include "planning/places.h"

#include <stdexcept>

#include "planning/places_module.h"

namespace l5::planning {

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

}  // namespace l5::planning

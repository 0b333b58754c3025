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

Place PlaceNamed(std::string_view text, std::optional<PlaceChoice>* choice) {
  const places_module::Loaded& module = places_module::Load();
  if (module.table == nullptr) throw PlaceError(module.problem);
  Place place;
  std::vector<Place> passedOver;
  std::string error;
  if (!module.table->placeNamed(text, place, passedOver, error)) throw PlaceError(error);
  if (choice != nullptr) {
    choice->reset();
    if (!passedOver.empty()) *choice = PlaceChoice{std::string(text), place, std::move(passedOver)};
  }
  return place;
}

}  // namespace l5::planning

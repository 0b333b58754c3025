#include "editing/place_search.h"

namespace l5::editing {

std::string PlaceLabel(const planning::Place& place) {
  std::string label;
  for (const std::string* part : {&place.name, &place.region, &place.country}) {
    if (part->empty()) continue;
    if (!label.empty()) label += ", ";
    label += *part;
  }
  return label;
}

std::string Trimmed(const std::string& text) {
  const char* const spaces = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(spaces);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

std::vector<planning::Place> PlacesFor(const std::string& typed) {
  const std::string query = Trimmed(typed);
  if (query.empty()) return {};
  return planning::FindPlaces(query, 20);
}

}  // namespace l5::editing

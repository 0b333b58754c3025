// Describe (places.h), on its own: the places module words its candidates
// with it too, and links this alone of plan authoring.
#include "planning/places.h"

#include <cstdio>

namespace l5::planning {
namespace {

std::string Coordinate(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// "A, B, C" without the empty ones.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

}  // namespace

std::string Describe(const Place& place) {
  return Joined({place.name, place.region, place.country}) + " (" + Coordinate(place.latitude) +
         ", " + Coordinate(place.longitude) + ", " + place.zone + ")";
}

}  // namespace l5::planning

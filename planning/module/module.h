// Inside the places module (l5places.so): the towns and the zones by name
// that its table (planning/places_module.h) offers the program. These throw
// as the functions of places.h and time_zone.h do; the table's entry catches.
#pragma once

#include "planning/calendar.h"
#include "planning/places.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace l5::planning::places_module {

/// FindPlaces and PlaceNamed (places.h), over libgeonames' towns.
std::vector<Place> FindTowns(std::string_view query, std::size_t limit);
Place TownNamed(std::string_view text);

/// The tz database's zones, sorted; none when it cannot be read.
std::vector<std::string> ZoneNamesInDatabase();
/// Throws std::invalid_argument when the tz database has no zone `name`.
void CheckZone(const std::string& name);
/// OffsetAt and ClocksChangeOn (time_zone.h) for the zone `name`; both throw
/// std::invalid_argument for an unknown one.
int ZoneOffsetAt(const std::string& name, const PlanDate& date, double utcMinutes);
bool ZoneClocksChangeOn(const std::string& name, const PlanDate& date);

}  // namespace l5::planning::places_module

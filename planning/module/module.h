// Inside the places module (l5places.so): the towns and the zones by name
// that its table (planning/places_module.h) offers the program. These throw
// as the functions of places.h and time_zone.h do; the table's entry catches.
#pragma once

#include "planning/calendar.h"
#include "planning/places.h"
#include "planning/town_search.h"

#include <cstdint>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace l5::planning::places_module {

/// FindPlaces and PlaceNamed (places.h), over libgeonames' towns.
std::vector<Place> FindTowns(std::string_view query, std::size_t limit);
Place TownNamed(std::string_view text, std::vector<Place>* passedOver = nullptr);

/// Every town of libgeonames, with its Russian names, as the search reads
/// them; and how the search folds a name (GLib's case folding and
/// decomposition, the marks dropped).
std::vector<TownRecord> TownsInLibrary();
std::string FoldedText(std::string_view text);

/// The tz database's zones, sorted; none when it cannot be read.
std::vector<std::string> ZoneNamesInDatabase();

/// From `utcSeconds` on (seconds since 1970-01-01 00:00 UTC), the zone's
/// offset from UTC is `offsetSeconds`.
struct OffsetFrom {
  std::int64_t utcSeconds;
  std::int32_t offsetSeconds;
  friend bool operator==(const OffsetFrom&, const OffsetFrom&) = default;
};
/// The offsets of the zone `name` from `from` until `until`, as ZoneOffsetAt
/// finds them: the one in force at `from` (given as from `from`), then each
/// change of the offset. Throws std::invalid_argument for an unknown zone.
std::vector<OffsetFrom> ZoneOffsets(const std::string& name, std::int64_t from, std::int64_t until);
/// Throws std::invalid_argument when the tz database has no zone `name`.
void CheckZone(const std::string& name);
/// OffsetAt and ClocksChangeOn (time_zone.h) for the zone `name`; both throw
/// std::invalid_argument for an unknown one.
int ZoneOffsetAt(const std::string& name, const PlanDate& date, double utcMinutes);
bool ZoneClocksChangeOn(const std::string& name, const PlanDate& date);

}  // namespace l5::planning::places_module

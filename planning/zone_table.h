// Zones by name from a table of their offsets (places_data.h): what the
// places module answers from the tz database, for the builds without it.
#pragma once

#include "planning/calendar.h"
#include "planning/places_data.h"

#include <map>
#include <string>
#include <vector>

namespace l5::planning {

class ZoneTable {
 public:
  ZoneTable(const std::vector<ZoneEntry>& zones, std::vector<std::vector<ZoneOffset>> lists);

  /// The zones, sorted.
  std::vector<std::string> Names() const;
  /// Throws std::invalid_argument when the table has no zone `name`.
  void Check(const std::string& name) const;
  /// As OffsetAt and ClocksChangeOn (time_zone.h); both throw
  /// std::invalid_argument for an unknown zone.
  int OffsetAt(const std::string& name, const PlanDate& date, double utcMinutes) const;
  bool ClocksChangeOn(const std::string& name, const PlanDate& date) const;

 private:
  const std::vector<ZoneOffset>& Offsets(const std::string& name) const;

  std::map<std::string, std::size_t, std::less<>> byName_;
  std::vector<std::string> names_;
  std::vector<std::vector<ZoneOffset>> lists_;
};

}  // namespace l5::planning

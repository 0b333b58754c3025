// The zone list of the plan editor: "Смещение от UTC" first, then every zone
// of the time zone database with its standard offset in the plan's year, so
// that zones are told apart by what they mean in that year.
#pragma once

#include <string>
#include <vector>

namespace l5::editing {

struct ZoneChoice {
  std::string label;  ///< "Europe/Moscow — UTC+3" (UTF-8)
  std::string name;   ///< the zone's name; empty for the offset from UTC
  friend bool operator==(const ZoneChoice&, const ZoneChoice&) = default;
};

/// "UTC+3", "UTC+5:30", "UTC-3:30": how zones are told apart in a list.
std::string ShortOffset(int minutes);

/// The list for a plan of `year`.
std::vector<ZoneChoice> ZoneChoices(int year);

}  // namespace l5::editing

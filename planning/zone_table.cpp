#include "planning/zone_table.h"

#include "planning/sun_times.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace l5::planning {
namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t StartOf(const PlanDate& date) {
  return static_cast<std::int64_t>(UtcMidnight(date)) * 60;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The index of the offset in force at `t`: the last that begins at or
// before it (the first before the table's span).
std::size_t InForce(const std::vector<ZoneOffset>& offsets, std::int64_t t) {
  const auto after = std::upper_bound(
      offsets.begin(), offsets.end(), t,
      [](std::int64_t moment, const ZoneOffset& offset) { return moment < offset.utcSeconds; });
  return after == offsets.begin() ? 0 : static_cast<std::size_t>(after - offsets.begin() - 1);
}

}  // namespace

ZoneTable::ZoneTable(const std::vector<ZoneEntry>& zones,
                     std::vector<std::vector<ZoneOffset>> lists)
    : lists_(std::move(lists)) {
  for (const ZoneEntry& zone : zones) {
    if (zone.offsets >= lists_.size() || lists_[zone.offsets].empty()) {
      throw std::invalid_argument("the zone " + zone.name + " has no offsets");
    }
    byName_.emplace(zone.name, zone.offsets);
    names_.push_back(zone.name);
  }
  std::sort(names_.begin(), names_.end());
}

std::vector<std::string> ZoneTable::Names() const { return names_; }

const std::vector<ZoneOffset>& ZoneTable::Offsets(const std::string& name) const {
  const auto found = byName_.find(name);
  if (found == byName_.end()) {
    throw std::invalid_argument("the time zone \"" + name + "\" is not in the tz database");
  }
  return lists_[found->second];
}

void ZoneTable::Check(const std::string& name) const { Offsets(name); }

int ZoneTable::OffsetAt(const std::string& name, const PlanDate& date, double utcMinutes) const {
  const std::vector<ZoneOffset>& offsets = Offsets(name);
  const std::int64_t t = StartOf(date) + std::llround(utcMinutes * 60);
  return static_cast<int>(std::lround(offsets[InForce(offsets, t)].offsetSeconds / 60.0));
}

bool ZoneTable::ClocksChangeOn(const std::string& name, const PlanDate& date) const {
  const std::vector<ZoneOffset>& offsets = Offsets(name);
  const std::int64_t day = StartOf(date);
  // A change belongs to the local day its last moment before the change
  // falls on; local days lie within 14 hours either side of the UTC day.
  const std::int64_t from = day - 14 * 3600, until = day + (24 + 14) * 3600;
  for (std::size_t i = InForce(offsets, from) + 1; i < offsets.size(); ++i) {
    const ZoneOffset& change = offsets[i];
    if (change.utcSeconds >= until) break;
    if (change.utcSeconds <= from) continue;
    const std::int64_t before = offsets[i - 1].offsetSeconds;
    if (FloorDiv(change.utcSeconds + before, kDay) * kDay == day) return true;
  }
  return false;
}

}  // namespace l5::planning

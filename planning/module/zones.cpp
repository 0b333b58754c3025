// The zones of the places module: the system's tz database through date/tz.h,
// with the POSIX rule at the end of each compiled file through date/ptz.h.
#include "planning/module/module.h"

#include <date/tz.h>
// ptz.h names hh_mm_ss unqualified under `using namespace date` and
// `using namespace std::chrono`, which is ambiguous in C++20; a name in its
// own namespace is found first.
namespace Posix {
using date::hh_mm_ss;
}
#include <date/ptz.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace l5::planning::places_module {
namespace {

using Seconds = std::chrono::seconds;
using Instant = date::sys_seconds;

// Where date/tz.h reads the system's compiled zones from.
constexpr const char* kZoneFolder = "/usr/share/zoneinfo";

// One stretch of time with one offset.
struct Span {
  Instant begin, end;
  Seconds offset;
};

// A zone of the tz database. The compiled files list the clock changes only
// up to some year (2037, or earlier for files built "slim") and leave the
// rest to a POSIX TZ rule at their end, which date/tz.h does not read; past
// the last listed change that rule decides.
class NamedZoneData {
 public:
  explicit NamedZoneData(const std::string& name) : zone_(date::locate_zone(name)) {
    std::ifstream in(std::string(kZoneFolder) + "/" + name, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Version 2 and later end with "\n<rule>\n".
    if (file.size() < 6 || file.compare(0, 4, "TZif") != 0 || file[4] < '2' ||
        file.back() != '\n') {
      return;
    }
    const auto start = file.rfind('\n', file.size() - 2);
    const std::string rule = file.substr(start + 1, file.size() - start - 2);
    if (rule.empty()) return;
    try {
      rule_.emplace(rule);
    } catch (const std::exception&) {
      // A rule ptz.h cannot read (a few with negative change times, such as
      // Greenland's); the last listed offset then goes on.
    }
  }

  Span At(Instant t) const {
    const date::sys_info listed = zone_->get_info(t);
    if (!rule_ || listed.end < kNoEnd) return {listed.begin, listed.end, listed.offset};
    const date::sys_info ruled = rule_->get_info(t);
    return {std::max(ruled.begin, listed.begin), ruled.end, ruled.offset};
  }

 private:
  // date/tz.h ends the last listed stretch at the end of its calendar.
  static constexpr Instant kNoEnd = date::sys_days{date::year{9999} / 1 / 1};
  const date::time_zone* zone_;
  std::optional<Posix::time_zone> rule_;
};

// Zones are read once and kept: a year's plan asks for thousands of offsets.
const NamedZoneData& Zone(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<NamedZoneData>, std::less<>> zones;
  const std::lock_guard lock(mutex);
  auto found = zones.find(name);
  if (found == zones.end()) {
    try {
      found = zones.emplace(name, std::make_unique<NamedZoneData>(name)).first;
    } catch (const std::runtime_error&) {
      throw std::invalid_argument("the time zone \"" + name + "\" is not in the tz database");
    }
  }
  return *found->second;
}

Instant StartOf(const PlanDate& date) {
  return date::sys_days{date::year{date.year} / date.month / date.day};
}

}  // namespace

std::vector<std::string> ZoneNamesInDatabase() {
  std::vector<std::string> names;
  try {
    for (const date::time_zone& zone : date::get_tzdb().zones) names.push_back(zone.name());
  } catch (const std::exception&) {
    return {};  // no readable database on this system
  }
  std::sort(names.begin(), names.end());
  return names;
}

void CheckZone(const std::string& name) { Zone(name); }

std::vector<OffsetFrom> ZoneOffsets(const std::string& name, std::int64_t from,
                                    std::int64_t until) {
  const NamedZoneData& data = Zone(name);
  Span span = data.At(Instant{Seconds{from}});
  std::vector<OffsetFrom> offsets{{from, static_cast<std::int32_t>(span.offset.count())}};
  while (span.end < Instant{Seconds{until}}) {
    const Span next = data.At(span.end);
    if (next.offset != span.offset) {
      offsets.push_back(
          {span.end.time_since_epoch().count(), static_cast<std::int32_t>(next.offset.count())});
    }
    span = next;
  }
  return offsets;
}

int ZoneOffsetAt(const std::string& name, const PlanDate& date, double utcMinutes) {
  const Instant t = StartOf(date) + Seconds(std::llround(utcMinutes * 60));
  return static_cast<int>(std::lround(Zone(name).At(t).offset.count() / 60.0));
}

bool ZoneClocksChangeOn(const std::string& name, const PlanDate& date) {
  const NamedZoneData& data = Zone(name);
  const Instant day = StartOf(date);
  // Local days lie within 14 hours either side of the UTC day.
  const Instant until = day + std::chrono::hours(24 + 14);
  for (Span span = data.At(day - std::chrono::hours(14)); span.end < until;) {
    const Span next = data.At(span.end);
    if (next.offset != span.offset &&
        std::chrono::floor<date::days>(span.end + span.offset) == day) {
      return true;
    }
    span = next;
  }
  return false;
}

}  // namespace l5::planning::places_module

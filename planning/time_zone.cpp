#include "planning/time_zone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#if L5_HAVE_TZDB
#include <date/tz.h>
// ptz.h names hh_mm_ss unqualified under `using namespace date` and
// `using namespace std::chrono`, which is ambiguous in C++20; a name in its
// own namespace is found first.
namespace Posix {
using date::hh_mm_ss;
}
#include <date/ptz.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#endif

namespace l5::planning {
namespace {

constexpr double kChangeUtcMinute = 60;  // 01:00 UTC

// Minutes from 00:00 UTC of `date` to 01:00 UTC of `change`; both in one year.
double MinutesUntil(const PlanDate& date, const PlanDate& change) {
  auto dayOfYear = [](const PlanDate& d) {
    int days = d.day;
    for (int month = 1; month < d.month; ++month) days += DaysInMonth(d.year, month);
    return days;
  };
  return (dayOfYear(change) - dayOfYear(date)) * 1440.0 + kChangeUtcMinute;
}

int EuropeanOffsetAt(const TimeZone& zone, const PlanDate& date, double utcMinutes) {
  if (zone.daylightSaving == DaylightSaving::None) return zone.utcOffsetMinutes;
  const double fromStart = MinutesUntil(date, LastSunday(date.year, 3));
  const double fromEnd = MinutesUntil(date, LastSunday(date.year, 10));
  const bool summer = utcMinutes >= fromStart && utcMinutes < fromEnd;
  return zone.utcOffsetMinutes + (summer ? 60 : 0);
}

bool EuropeanChangeOn(const TimeZone& zone, const PlanDate& date) {
  return zone.daylightSaving == DaylightSaving::European &&
         (date == LastSunday(date.year, 3) || date == LastSunday(date.year, 10));
}

std::optional<std::string> ProblemInOffset(const TimeZone& zone) {
  if (std::abs(zone.utcOffsetMinutes) > 14 * 60) {
    return "the offset from UTC lies between -14:00 and +14:00";
  }
  return std::nullopt;
}

#if L5_HAVE_TZDB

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

#endif  // L5_HAVE_TZDB

}  // namespace

TimeZone NamedZone(std::string name) {
  TimeZone zone;
  zone.name = std::move(name);
  return zone;
}

#if L5_HAVE_TZDB

bool NamedZonesAvailable() { return true; }

std::vector<std::string> ZoneNames() {
  std::vector<std::string> names;
  try {
    for (const date::time_zone& zone : date::get_tzdb().zones) names.push_back(zone.name());
  } catch (const std::exception&) {
    return {};  // no readable database on this system
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool KnownZone(const std::string& name) {
  try {
    Zone(name);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::optional<std::string> ProblemInZone(const TimeZone& zone) {
  if (zone.name.empty()) return ProblemInOffset(zone);
  try {
    Zone(zone.name);
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

int OffsetAt(const TimeZone& zone, const PlanDate& date, double utcMinutes) {
  if (zone.name.empty()) return EuropeanOffsetAt(zone, date, utcMinutes);
  const Instant t = StartOf(date) + Seconds(std::llround(utcMinutes * 60));
  return static_cast<int>(std::lround(Zone(zone.name).At(t).offset.count() / 60.0));
}

bool ClocksChangeOn(const TimeZone& zone, const PlanDate& date) {
  if (zone.name.empty()) return EuropeanChangeOn(zone, date);
  const NamedZoneData& data = Zone(zone.name);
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

#else  // no tz database

bool NamedZonesAvailable() { return false; }

bool KnownZone(const std::string&) { return false; }

std::vector<std::string> ZoneNames() { return {}; }

std::optional<std::string> ProblemInZone(const TimeZone& zone) {
  if (!zone.name.empty()) {
    return "time zones by name (\"" + zone.name +
           "\") are not available in this build; give the offset from UTC and the daylight "
           "saving rule instead";
  }
  return ProblemInOffset(zone);
}

int OffsetAt(const TimeZone& zone, const PlanDate& date, double utcMinutes) {
  if (!zone.name.empty()) throw std::invalid_argument(*ProblemInZone(zone));
  return EuropeanOffsetAt(zone, date, utcMinutes);
}

bool ClocksChangeOn(const TimeZone& zone, const PlanDate& date) {
  return zone.name.empty() && EuropeanChangeOn(zone, date);
}

#endif

}  // namespace l5::planning

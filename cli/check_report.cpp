#include "cli/check_report.h"

#include "cli/safe_text.h"
#include "planning/calendar.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>

namespace l5 {
namespace {

using planning::Cause;
using planning::Difference;
using planning::NightEvent;

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Offset(int minutes) {
  char text[16];
  const int size = minutes < 0 ? -minutes : minutes;
  std::snprintf(text, sizeof text, "UTC%c%02d:%02d", minutes < 0 ? '-' : '+', size / 60, size % 60);
  return text;
}

std::string Zone(const planning::TimeZone& zone) {
  return zone.name.empty() ? Offset(zone.utcOffsetMinutes) : zone.name;
}

std::string YearFromText(CheckHeading::YearFrom from) {
  switch (from) {
    case CheckHeading::YearFrom::Settings:
      return "from the settings beside the flash file";
    case CheckHeading::YearFrom::Today:
      return "the plan year of today";
    case CheckHeading::YearFrom::Given:
      break;
  }
  return "given";
}

std::string YearFromJson(CheckHeading::YearFrom from) {
  switch (from) {
    case CheckHeading::YearFrom::Settings:
      return "settings";
    case CheckHeading::YearFrom::Today:
      return "today";
    case CheckHeading::YearFrom::Given:
      break;
  }
  return "given";
}

std::string Where(const planning::PlanCheck& check, const CheckHeading& heading) {
  if (!heading.place.empty()) return heading.place;
  return Number(check.sky.latitude) + ", " + Number(check.sky.longitude) + ", " +
         Zone(check.sky.zone);
}

// A moment of the night on the clock: seconds after 00:00 of the evening,
// the next morning's past a day. Seconds show only when there are some, as
// a timer plan file's 15-second steps may leave.
std::string Clock(long second) {
  second %= 24 * 60 * 60;
  char text[16];
  if (second % 60 == 0) {
    std::snprintf(text, sizeof text, "%02ld:%02ld", second / 3600, second / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", second / 3600, second / 60 % 60,
                  second % 60);
  }
  return text;
}

std::string Signed(int minutes) { return (minutes > 0 ? "+" : "") + std::to_string(minutes); }

std::string Minutes(int minutes) {
  const int size = minutes < 0 ? -minutes : minutes;
  return Signed(minutes) + (size == 1 ? " minute" : " minutes");
}

// A table cell: the difference and the day of the month it falls on.
std::string Cell(const std::optional<Difference>& difference, bool compared) {
  if (!compared) return "-";
  if (!difference) return "0";
  return Signed(difference->minutes) + " (" + std::to_string(difference->evening.day) + ")";
}

std::string Describe(const Difference& d) {
  const std::string date = planning::FormatDate(d.evening);
  switch (d.cause) {
    case Cause::Unlit:
      return Minutes(d.minutes) + " in the night of " + date + ": dark for " +
             std::to_string(d.minutes) + " minutes, the channel off all night";
    case Cause::LitInLight:
      return Minutes(d.minutes) + " in the night of " + date + ": the channel on for " +
             std::to_string(-d.minutes) + " minutes, the sky never dark";
    case Cause::Switching:
      break;
  }
  const bool dusk = d.event == NightEvent::Dusk;
  return Minutes(d.minutes) + (dusk ? " at dusk" : " at dawn") + " in the night of " + date + " (" +
         (dusk ? "on " : "off ") + Clock(d.planSecond) + (dusk ? ", dusk " : ", dawn ") +
         Clock(d.skySecond) + ")";
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void PrintChannel(const planning::ChannelCheck& channel, int tolerance, std::ostream& out) {
  const std::string name = "Channel " + std::to_string(channel.channel + 1);
  out << "\n";
  if (!channel.eveningToMorning) {
    out << name << " does not switch on in the evening and off in the morning.\n";
    return;
  }
  out << name << ": plan minus sky in minutes (- early, + late; the day of the month)\n";
  out << "  Month       Dusk early   Dusk late  Dawn early   Dawn late\n";
  for (const planning::MonthCheck& month : channel.months) {
    std::string name = kMonths[month.month - 1];
    name.resize(10, ' ');
    const bool compared = month.nightsCompared > 0;
    out << "  " << name << Padded(Cell(month.dusk.early, compared), 12)
        << Padded(Cell(month.dusk.late, compared), 12)
        << Padded(Cell(month.dawn.early, compared), 12)
        << Padded(Cell(month.dawn.late, compared), 12) << "\n";
  }
  if (channel.worst) {
    out << "  Worst: " << Describe(*channel.worst) << "\n";
  } else {
    out << "  Worst: none, no night to compare\n";
  }
  out << "  " << (channel.withinTolerance ? "Within" : "Beyond") << " the tolerance of "
      << tolerance << (tolerance == 1 ? " minute" : " minutes") << ".\n";
}

nlohmann::ordered_json Json(const std::optional<Difference>& d) {
  if (!d) return nullptr;
  nlohmann::ordered_json json;
  json["date"] = planning::FormatDate(d->evening);
  json["event"] = d->event == NightEvent::Dusk ? "dusk" : "dawn";
  json["cause"] = d->cause == Cause::Switching ? "switching"
                  : d->cause == Cause::Unlit   ? "unlit"
                                               : "lit_in_light";
  json["minutes"] = d->minutes;
  const bool switching = d->cause == Cause::Switching;
  json["plan"] = switching ? nlohmann::ordered_json(Clock(d->planSecond)) : nullptr;
  json["sky"] = switching ? nlohmann::ordered_json(Clock(d->skySecond)) : nullptr;
  return json;
}

nlohmann::ordered_json Json(const planning::Extremes& extremes) {
  return {{"early", Json(extremes.early)}, {"late", Json(extremes.late)}};
}

}  // namespace

void PrintCheckReport(const planning::PlanCheck& check, const CheckHeading& heading,
                      std::ostream& out) {
  out << SafeText(Where(check, heading)) << "; year " << check.year << " ("
      << YearFromText(heading.yearFrom) << "); depression " << Number(check.sky.depression)
      << " degrees; tolerance " << check.toleranceMinutes
      << (check.toleranceMinutes == 1 ? " minute" : " minutes") << "\n";
  if (check.channels.empty()) {
    out << "\nNo channel switches on in the evening and off in the morning.\n";
    return;
  }
  for (const planning::ChannelCheck& channel : check.channels) {
    PrintChannel(channel, check.toleranceMinutes, out);
  }
}

void PrintCheckJson(const planning::PlanCheck& check, const CheckHeading& heading,
                    std::ostream& out) {
  nlohmann::ordered_json json;
  json["place"] = heading.place.empty() ? nlohmann::ordered_json(nullptr)
                                        : nlohmann::ordered_json(heading.place);
  json["latitude"] = check.sky.latitude;
  json["longitude"] = check.sky.longitude;
  json["zone"] = Zone(check.sky.zone);
  json["year"] = check.year;
  json["year_from"] = YearFromJson(heading.yearFrom);
  json["depression_degrees"] = check.sky.depression;
  json["tolerance_minutes"] = check.toleranceMinutes;
  nlohmann::ordered_json channels = nlohmann::ordered_json::array();
  for (const planning::ChannelCheck& channel : check.channels) {
    nlohmann::ordered_json c;
    c["channel"] = channel.channel + 1;
    c["evening_to_morning"] = channel.eveningToMorning;
    c["max_deviation_minutes"] = channel.maxDeviationMinutes;
    c["within_tolerance"] = channel.eveningToMorning && channel.withinTolerance;
    c["worst"] = Json(channel.worst);
    nlohmann::ordered_json months = nlohmann::ordered_json::array();
    for (const planning::MonthCheck& month : channel.months) {
      months.push_back({{"month", month.month},
                        {"nights_compared", month.nightsCompared},
                        {"dusk", Json(month.dusk)},
                        {"dawn", Json(month.dawn)}});
    }
    c["months"] = std::move(months);
    channels.push_back(std::move(c));
  }
  json["channels"] = std::move(channels);
  json["within_tolerance"] = check.withinTolerance;
  out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

}  // namespace l5

#include "cli/check_report.h"

#include "cli/messages.h"
#include "cli/safe_text.h"
#include "planning/calendar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace l5 {
namespace {

using planning::Cause;
using planning::Difference;
using planning::NightEvent;

constexpr const char* kMonths[] = {N_("January"),   N_("February"), N_("March"),    N_("April"),
                                   N_("May"),       N_("June"),     N_("July"),     N_("August"),
                                   N_("September"), N_("October"),  N_("November"), N_("December")};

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
      return Tr("from the settings beside the flash file");
    case CheckHeading::YearFrom::Today:
      return Tr("the plan year of today");
    case CheckHeading::YearFrom::Given:
      break;
  }
  return Tr("given");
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
  return Format(TrN("%s minute", "%s minutes", size), {Signed(minutes)});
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
    // English says "minutes" whatever the number; a translation may not.
    case Cause::Unlit:
      return Format(
          TrN("%s in the night of %s: dark for %s minutes, the channel off all night",
              "%s in the night of %s: dark for %s minutes, the channel off all night", d.minutes),
          {Minutes(d.minutes), date, std::to_string(d.minutes)});
    case Cause::LitInLight:
      return Format(TrN("%s in the night of %s: the channel on for %s minutes, the sky never dark",
                        "%s in the night of %s: the channel on for %s minutes, the sky never dark",
                        -d.minutes),
                    {Minutes(d.minutes), date, std::to_string(-d.minutes)});
    case Cause::Switching:
      break;
  }
  return Format(d.event == NightEvent::Dusk ? Tr("%s at dusk in the night of %s (on %s, dusk %s)")
                                            : Tr("%s at dawn in the night of %s (off %s, dawn %s)"),
                {Minutes(d.minutes), date, Clock(d.planSecond), Clock(d.skySecond)});
}

std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return columns >= width ? text : std::string(width - columns, ' ') + text;
}

void PrintChannel(const planning::ChannelCheck& channel, int tolerance, std::ostream& out) {
  const std::string number = std::to_string(channel.channel + 1);
  out << "\n";
  if (!channel.eveningToMorning) {
    out << Format(Tr("Channel %s does not switch on in the evening and off in the morning."),
                  {number})
        << "\n";
    return;
  }
  out << Format(Tr("Channel %s: plan minus sky in minutes (- early, + late; the day of the month)"),
                {number})
      << "\n";
  // A translation keeps the columns: the month's 10 and four of 12.
  out << Tr("  Month       Dusk early   Dusk late  Dawn early   Dawn late") << "\n";
  for (const planning::MonthCheck& month : channel.months) {
    std::string name = Tr(kMonths[month.month - 1]);
    name += std::string(10 - std::min<std::size_t>(10, Columns(name)), ' ');
    const bool compared = month.nightsCompared > 0;
    out << "  " << name << Padded(Cell(month.dusk.early, compared), 12)
        << Padded(Cell(month.dusk.late, compared), 12)
        << Padded(Cell(month.dawn.early, compared), 12)
        << Padded(Cell(month.dawn.late, compared), 12) << "\n";
  }
  if (channel.worst) {
    out << Format(Tr("  Worst: %s"), {Describe(*channel.worst)}) << "\n";
  } else {
    out << Tr("  Worst: none, no night to compare") << "\n";
  }
  const std::string minutes = std::to_string(tolerance);
  out << Format(channel.withinTolerance ? TrN("  Within the tolerance of %s minute.",
                                              "  Within the tolerance of %s minutes.", tolerance)
                                        : TrN("  Beyond the tolerance of %s minute.",
                                              "  Beyond the tolerance of %s minutes.", tolerance),
                {minutes})
      << "\n";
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
  out << Format(TrN("%s; year %s (%s); depression %s degrees; tolerance %s minute",
                    "%s; year %s (%s); depression %s degrees; tolerance %s minutes",
                    check.toleranceMinutes),
                {SafeText(Where(check, heading)), std::to_string(check.year),
                 YearFromText(heading.yearFrom), Number(check.sky.depression),
                 std::to_string(check.toleranceMinutes)})
      << "\n";
  if (check.channels.empty()) {
    out << "\n" << Tr("No channel switches on in the evening and off in the morning.") << "\n";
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

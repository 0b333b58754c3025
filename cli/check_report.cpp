#include "cli/check_report.h"

#include "cli/safe_text.h"
#include "planning/calendar.h"
#include "planning/night_rules.h"
#include "planning/settings_file.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <vector>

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

std::string YearFromText(const CheckHeading& heading) {
  switch (heading.yearFrom) {
    case CheckHeading::YearFrom::Settings:
      return heading.settingsFrom == CheckHeading::SettingsFrom::Given
                 ? "from the settings given"
                 : "from the settings beside the flash file";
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

// `shaped`: the sky was shaped by the settings, so "dark" is where they
// would have the channel on.
std::string Describe(const Difference& d, bool shaped) {
  const std::string date = planning::FormatDate(d.evening);
  switch (d.cause) {
    case Cause::Unlit:
      return Minutes(d.minutes) + " in the night of " + date +
             (shaped ? ": the settings have the channel on for " : ": dark for ") +
             std::to_string(d.minutes) + " minutes, the channel off all night";
    case Cause::LitInLight:
      return Minutes(d.minutes) + " in the night of " + date + ": the channel on for " +
             std::to_string(-d.minutes) +
             (shaped ? " minutes, which the settings have dark nowhere or the channel off"
                     : " minutes, the sky never dark");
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

std::string ClockOfMinute(int minute) { return Clock(60L * minute); }

std::string Joined(const std::vector<std::string>& parts, const char* between) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
  return text;
}

// What the settings ask of a channel that is not from dusk to dawn every
// night, in a few words each: what the check counts as no difference.
std::vector<std::string> Meant(const planning::ChannelSettings& c,
                               const planning::Holidays& holidays) {
  using planning::ChannelMode;
  std::vector<std::string> meant;
  if (c.mode == ChannelMode::Off) meant.push_back("off");
  if (c.mode == ChannelMode::DuskToDawn) {
    if (c.onOffsetMinutes != 0) meant.push_back("on " + Minutes(c.onOffsetMinutes) + " from dusk");
    if (c.offOffsetMinutes != 0) {
      meant.push_back("off " + Minutes(c.offOffsetMinutes) + " from dawn");
    }
    if (c.depression != planning::kStandardDepression) {
      meant.push_back("depression " + Number(c.depression) + " degrees");
    }
  }
  if (c.mode == ChannelMode::Fixed) {
    meant.push_back("fixed times " + ClockOfMinute(c.fixedOnMinute) + "–" +
                    ClockOfMinute(c.fixedOffMinute));
  }
  if (c.cutOff && c.mode != ChannelMode::Off) {
    std::string cut = "night cut-off " + ClockOfMinute(c.cutOff->fromMinute) + "–" +
                      ClockOfMinute(c.cutOff->toMinute);
    if (c.cutOff->nights != planning::kEveryWeekday) {
      cut += " in the nights of " + Joined(planning::WeekdayNames(c.cutOff->nights), ", ");
    }
    if (!holidays.Empty()) cut += ", not on holidays";
    meant.push_back(cut);
  }
  if (c.days && c.mode != ChannelMode::Off) {
    std::vector<std::string> days = planning::WeekdayNames(c.days->weekdays);
    if (c.days->holidays) days.emplace_back(planning::kHolidaysDay);
    meant.push_back("days " + (days.empty() ? std::string("none") : Joined(days, ", ")));
  }
  for (const planning::DateException& exception : c.exceptions) {
    meant.push_back(
        std::string(exception.on ? "on" : "off") + " " + planning::FormatDate(exception.from) +
        (exception.to == exception.from ? "" : " to " + planning::FormatDate(exception.to)));
  }
  return meant;
}

void PrintChannel(const planning::ChannelCheck& channel, const planning::PlanCheck& check,
                  const CheckHeading& heading, std::ostream& out) {
  const int tolerance = check.toleranceMinutes;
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
  if (channel.settings && heading.settings) {
    const std::vector<std::string> meant = Meant(*channel.settings, heading.settings->holidays);
    if (!meant.empty()) {
      out << "  Not differences: " << Joined(meant, "; ") << ", from the settings.\n";
    }
  }
  if (channel.worst) {
    out << "  Worst: " << Describe(*channel.worst, check.withSettings) << "\n";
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
  out << SafeText(Where(check, heading)) << "; year " << check.year << " (" << YearFromText(heading)
      << "); depression " << Number(check.sky.depression) << " degrees; tolerance "
      << check.toleranceMinutes << (check.toleranceMinutes == 1 ? " minute" : " minutes") << "\n";
  if (heading.settings) {
    out << "Plan settings: " << SafeText(heading.settingsName)
        << (heading.settingsFrom == CheckHeading::SettingsFrom::Beside ? ", beside the flash file"
                                                                       : "")
        << "; each channel is held against what they make here, so what they ask of it is no "
           "difference\n";
  }
  if (check.channels.empty()) {
    out << "\nNo channel switches on in the evening and off in the morning.\n";
  }
  for (const planning::ChannelCheck& channel : check.channels) {
    PrintChannel(channel, check, heading, out);
  }
  if (!heading.settings && !check.withinTolerance) {
    out << "\nWithout the plan's settings a night cut-off or a channel's days cannot be told "
           "from a fault; give them with --settings FILE (a flash file's are read from "
           "FILE.plan.json beside it).\n";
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
  json["settings"] = heading.settings ? nlohmann::ordered_json(heading.settingsName)
                                      : nlohmann::ordered_json(nullptr);
  switch (heading.settingsFrom) {
    case CheckHeading::SettingsFrom::Beside:
      json["settings_from"] = "beside";
      break;
    case CheckHeading::SettingsFrom::Given:
      json["settings_from"] = "given";
      break;
    case CheckHeading::SettingsFrom::None:
      json["settings_from"] = nullptr;
      break;
  }
  // Each channel's settings as the settings file spells them.
  nlohmann::ordered_json channelSettings;
  if (heading.settings) {
    channelSettings =
        nlohmann::ordered_json::parse(planning::SettingsToJson(*heading.settings)).at("channels");
  }
  nlohmann::ordered_json channels = nlohmann::ordered_json::array();
  for (const planning::ChannelCheck& channel : check.channels) {
    nlohmann::ordered_json c;
    c["channel"] = channel.channel + 1;
    c["evening_to_morning"] = channel.eveningToMorning;
    c["max_deviation_minutes"] = channel.maxDeviationMinutes;
    c["within_tolerance"] = channel.eveningToMorning && channel.withinTolerance;
    c["worst"] = Json(channel.worst);
    c["settings"] = channelSettings.is_array() && channel.settings
                        ? channelSettings.at(static_cast<std::size_t>(channel.channel))
                        : nlohmann::ordered_json(nullptr);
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

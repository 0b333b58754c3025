#include "cli/check_report.h"

#include "cli/messages.h"
#include "cli/safe_text.h"
#include "planning/calendar.h"
#include "planning/night_rules.h"
#include "planning/settings_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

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

std::string YearFromText(const CheckHeading& heading) {
  switch (heading.yearFrom) {
    case CheckHeading::YearFrom::Settings:
      return heading.settingsFrom == CheckHeading::SettingsFrom::Given
                 ? Tr("from the settings given")
                 : Tr("from the settings beside the flash file");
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

// `shaped`: the sky was shaped by the settings, so "dark" is where they
// would have the channel on.
std::string Describe(const Difference& d, bool shaped) {
  const std::string date = planning::FormatDate(d.evening);
  switch (d.cause) {
    // English says "minutes" whatever the number; a translation may not.
    case Cause::Unlit:
      return Format(
          shaped
              ? TrN("%s in the night of %s: the settings have the channel on for %s minutes, the "
                    "channel off all night",
                    "%s in the night of %s: the settings have the channel on for %s minutes, the "
                    "channel off all night",
                    d.minutes)
              : TrN("%s in the night of %s: dark for %s minutes, the channel off all night",
                    "%s in the night of %s: dark for %s minutes, the channel off all night",
                    d.minutes),
          {Minutes(d.minutes), date, std::to_string(d.minutes)});
    case Cause::LitInLight:
      return Format(
          shaped ? TrN("%s in the night of %s: the channel on for %s minutes, which the settings "
                       "have dark nowhere or the channel off",
                       "%s in the night of %s: the channel on for %s minutes, which the settings "
                       "have dark nowhere or the channel off",
                       -d.minutes)
                 : TrN("%s in the night of %s: the channel on for %s minutes, the sky never dark",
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
  if (c.mode == ChannelMode::Off) meant.push_back(TrC("channel", "off"));
  if (c.mode == ChannelMode::DuskToDawn) {
    if (c.onOffsetMinutes != 0) {
      meant.push_back(Format(Tr("on %s from dusk"), {Minutes(c.onOffsetMinutes)}));
    }
    if (c.offOffsetMinutes != 0) {
      meant.push_back(Format(Tr("off %s from dawn"), {Minutes(c.offOffsetMinutes)}));
    }
    if (c.depression != planning::kStandardDepression) {
      meant.push_back(Format(Tr("depression %s degrees"), {Number(c.depression)}));
    }
  }
  if (c.mode == ChannelMode::Fixed) {
    meant.push_back(Format(Tr("fixed times %s–%s"),
                           {ClockOfMinute(c.fixedOnMinute), ClockOfMinute(c.fixedOffMinute)}));
  }
  if (c.cutOff && c.mode != ChannelMode::Off) {
    std::string cut = Format(Tr("night cut-off %s–%s"), {ClockOfMinute(c.cutOff->fromMinute),
                                                         ClockOfMinute(c.cutOff->toMinute)});
    if (c.cutOff->nights != planning::kEveryWeekday) {
      cut += Format(Tr(" in the nights of %s"),
                    {Joined(planning::WeekdayNames(c.cutOff->nights), ", ")});
    }
    if (!holidays.Empty()) cut += Tr(", not on holidays");
    meant.push_back(cut);
  }
  if (c.days && c.mode != ChannelMode::Off) {
    std::vector<std::string> days = planning::WeekdayNames(c.days->weekdays);
    if (c.days->holidays) days.emplace_back(planning::kHolidaysDay);
    meant.push_back(
        Format(Tr("days %s"), {days.empty() ? std::string(Tr("none")) : Joined(days, ", ")}));
  }
  for (const planning::DateException& exception : c.exceptions) {
    const std::string from = planning::FormatDate(exception.from);
    const std::string to = planning::FormatDate(exception.to);
    if (exception.to == exception.from) {
      meant.push_back(Format(exception.on ? Tr("on %s") : Tr("off %s"), {from}));
    } else {
      meant.push_back(Format(exception.on ? Tr("on %s to %s") : Tr("off %s to %s"), {from, to}));
    }
  }
  return meant;
}

void PrintChannel(const planning::ChannelCheck& channel, const planning::PlanCheck& check,
                  const CheckHeading& heading, std::ostream& out) {
  const int tolerance = check.toleranceMinutes;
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
  if (channel.settings && heading.settings) {
    const std::vector<std::string> meant = Meant(*channel.settings, heading.settings->holidays);
    if (!meant.empty()) {
      out << Format(Tr("  Not differences: %s, from the settings."), {Joined(meant, "; ")}) << "\n";
    }
  }
  if (channel.worst) {
    out << Format(Tr("  Worst: %s"), {Describe(*channel.worst, check.withSettings)}) << "\n";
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
                {SafeText(Where(check, heading)), std::to_string(check.year), YearFromText(heading),
                 Number(check.sky.depression), std::to_string(check.toleranceMinutes)})
      << "\n";
  if (heading.settings) {
    out << Format(heading.settingsFrom == CheckHeading::SettingsFrom::Beside
                      ? Tr("Plan settings: %s, beside the flash file; each channel is held against "
                           "what they make here, so what they ask of it is no difference")
                      : Tr("Plan settings: %s; each channel is held against what they make here, "
                           "so what they ask of it is no difference"),
                  {SafeText(heading.settingsName)})
        << "\n";
  }
  if (check.channels.empty()) {
    out << "\n" << Tr("No channel switches on in the evening and off in the morning.") << "\n";
  }
  for (const planning::ChannelCheck& channel : check.channels) {
    PrintChannel(channel, check, heading, out);
  }
  if (!heading.settings && !check.withinTolerance) {
    out << "\n"
        << Tr("Without the plan's settings a night cut-off or a channel's days cannot be told "
              "from a fault; give them with --settings FILE (a flash file's are read from "
              "FILE.plan.json beside it).")
        << "\n";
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

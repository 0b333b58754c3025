#include "cli/problem_text.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace l5 {
namespace {

using planning::PlanField;

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// A minute of the day as the clock shows it, or the bare number when it is
// not one.
std::string Clock(double minute) {
  if (!(minute >= 0 && minute < 100 * 60) || minute != std::floor(minute)) {
    return "minute " + Number(minute);
  }
  const int m = static_cast<int>(minute);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", m / 60, m % 60);
  return text;
}

std::string UtcOffset(double minutes) {
  if (!(std::abs(minutes) < 100 * 60) || minutes != std::floor(minutes)) return Number(minutes);
  const int size = static_cast<int>(std::abs(minutes));
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', size / 60, size % 60);
  return text;
}

}  // namespace

std::string ProblemText(const planning::PlanProblem& p) {
  const std::string channel = p.channel ? "channel " + std::to_string(*p.channel + 1) + ": " : "";
  const std::string value = Number(p.value);
  switch (p.field) {
    case PlanField::Year:
      return "the year lies between " + Number(p.lowest) + " and " + Number(p.highest) +
             " (it is " + value + ")";
    case PlanField::Latitude:
      return "the latitude lies between " + Number(p.lowest) + " and " + Number(p.highest) +
             " degrees (it is " + value + ")";
    case PlanField::Longitude:
      return "the longitude lies between " + Number(p.lowest) + " and " + Number(p.highest) +
             " degrees (it is " + value + ")";
    case PlanField::UtcOffset:
      return "the offset from UTC lies between " + UtcOffset(p.lowest) + " and " +
             UtcOffset(p.highest) + " (it is " + UtcOffset(p.value) + ")";
    case PlanField::OnOffset:
    case PlanField::OffOffset:
      return channel + "offsets lie within " + Number(p.highest) + " minutes of " +
             (p.field == PlanField::OnOffset ? "sunset" : "sunrise") + " (it is " + value +
             " minutes)";
    case PlanField::Depression:
      return channel + "the Sun's depression lies between " + Number(p.lowest) + " and " +
             Number(p.highest) + " degrees (it is " + value + ")";
    case PlanField::FixedOn:
    case PlanField::FixedOff:
      return channel + "fixed times lie between " + Clock(p.lowest) + " and " + Clock(p.highest) +
             " (the switch-" + (p.field == PlanField::FixedOn ? "on" : "off") + " is " +
             Clock(p.value) + ")";
    case PlanField::CutOffFrom:
    case PlanField::CutOffTo:
      return channel + "the night cut-off lies between " + Clock(p.lowest) + " and " +
             Clock(p.highest) + " (its " + (p.field == PlanField::CutOffFrom ? "start" : "end") +
             " is " + Clock(p.value) + ")";
    case PlanField::Load:
      return channel + "the load lies between " + Number(p.lowest) + " and " + Number(p.highest) +
             " kW (it is " + value + ")";
    case PlanField::ExceptionDates:
      return channel + "the exception from " + planning::FormatDate(p.from) + " to " +
             planning::FormatDate(p.to) + " ends before it begins";
    case PlanField::ZoneName:
      // Worded where the zones are: a name the database does not know, a
      // build without zones, or a places module that would not load.
      if (auto why = planning::ProblemInZone(planning::NamedZone(p.zoneName))) return *why;
      return "the time zone \"" + p.zoneName + "\" is not in the tz database";
  }
  return channel + "a setting is out of range";
}

}  // namespace l5

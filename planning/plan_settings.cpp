#include "planning/plan_settings.h"

#include <cmath>

namespace l5::planning {
namespace {

bool MinuteOfDay(int minute) { return minute >= 0 && minute < 24 * 60; }

std::string ChannelName(int channel) { return "channel " + std::to_string(channel + 1); }

std::optional<std::string> ProblemInChannel(const ChannelSettings& c, int channel) {
  const std::string name = ChannelName(channel);
  if (std::abs(c.onOffsetMinutes) > 720 || std::abs(c.offOffsetMinutes) > 720) {
    return name + ": offsets lie within 12 hours (720 minutes) of sunset and sunrise";
  }
  if (!(c.depression >= -5 && c.depression <= 18)) {
    return name + ": the Sun's depression lies between -5 and 18 degrees";
  }
  if (!MinuteOfDay(c.fixedOnMinute) || !MinuteOfDay(c.fixedOffMinute)) {
    return name + ": fixed times lie between 00:00 and 23:59";
  }
  if (c.cutOff && (!MinuteOfDay(c.cutOff->fromMinute) || !MinuteOfDay(c.cutOff->toMinute))) {
    return name + ": the night cut-off lies between 00:00 and 23:59";
  }
  for (const DateException& exception : c.exceptions) {
    if (exception.to < exception.from) {
      return name + ": the exception from " + FormatDate(exception.from) + " to " +
             FormatDate(exception.to) + " ends before it begins";
    }
  }
  return std::nullopt;
}

}  // namespace

PlanSettings DefaultSettings(int year) {
  PlanSettings settings;
  settings.year = year;
  settings.channels[0].mode = ChannelMode::DuskToDawn;
  return settings;
}

std::optional<std::string> ProblemIn(const PlanSettings& settings) {
  if (settings.year < 1901 || settings.year > 2099) return "the year lies between 1901 and 2099";
  if (!(std::abs(settings.latitude) <= 90)) return "the latitude lies between -90 and 90 degrees";
  if (!(std::abs(settings.longitude) <= 180)) {
    return "the longitude lies between -180 and 180 degrees";
  }
  if (auto problem = ProblemInZone(settings.zone)) return problem;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (auto problem = ProblemInChannel(settings.channels[channel], channel)) return problem;
  }
  return std::nullopt;
}

}  // namespace l5::planning

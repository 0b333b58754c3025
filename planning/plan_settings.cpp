/*
 * Checks plan settings against their limits and supplies the settings a new plan starts from.
 * ProblemIn takes the plan's own values first, then each channel in turn through ProblemInChannel,
 * and stops at the first problem, so a caller that mends one may be told of another on the next
 * call. Problems are returned as PlanProblem values, built by its static functions, which fill the
 * fields that matter for their kind and leave the others at their defaults.
 */
#include "planning/plan_settings.h"

#include "planning/settings_limits.h"

#include <cmath>
#include <utility>

namespace l5::planning {
namespace {

// A problem when `value` lies outside [lowest, highest] (NaN does too).
std::optional<PlanProblem> OutOfRange(std::optional<int> channel, PlanField field, double value,
                                      double lowest, double highest) {
  // Asks whether the value is inside, not whether it is outside: comparisons with NaN are false,
  // so NaN falls through to the problem.
  if (value >= lowest && value <= highest) return std::nullopt;
  return PlanProblem::OutOfRange(channel, field, value, lowest, highest);
}

std::optional<PlanProblem> ProblemInChannel(const ChannelSettings& c, int channel) {
  const struct {
    PlanField field;
    double value;
    double lowest;
    double highest;
  } checks[] = {
      {PlanField::OnOffset, static_cast<double>(c.onOffsetMinutes), -kLargestSunOffsetMinutes,
       kLargestSunOffsetMinutes},
      {PlanField::OffOffset, static_cast<double>(c.offOffsetMinutes), -kLargestSunOffsetMinutes,
       kLargestSunOffsetMinutes},
      {PlanField::Depression, c.depression, kSmallestDepression, kLargestDepression},
      {PlanField::FixedOn, static_cast<double>(c.fixedOnMinute), 0, kLastMinuteOfDay},
      {PlanField::FixedOff, static_cast<double>(c.fixedOffMinute), 0, kLastMinuteOfDay},
  };
  // These are checked whatever the channel's mode, so a fixed time of 1440 is refused even in a
  // channel that runs from dusk to dawn.
  for (const auto& check : checks) {
    if (auto problem = OutOfRange(channel, check.field, check.value, check.lowest, check.highest)) {
      return problem;
    }
  }
  if (c.loadKw) {
    if (auto problem = OutOfRange(channel, PlanField::Load, *c.loadKw, kSmallestLoadKw, kLargestLoadKw)) {
      return problem;
    }
  }
  if (c.cutOff) {
    // Each end is checked alone and their order is not: 1380 to 300 passes, as a cut-off from
    // 23:00 to 05:00 over midnight.
    if (auto problem =
            OutOfRange(channel, PlanField::CutOffFrom, c.cutOff->fromMinute, 0, kLastMinuteOfDay)) {
      return problem;
    }
    if (auto problem =
            OutOfRange(channel, PlanField::CutOffTo, c.cutOff->toMinute, 0, kLastMinuteOfDay)) {
      return problem;
    }
  }
  for (const DateException& exception : c.exceptions) {
    // Equal dates pass, as an exception of one day.
    if (exception.to < exception.from) {
      return PlanProblem::EndsBeforeItBegins(channel, exception.from, exception.to);
    }
  }
  return std::nullopt;
}

}  // namespace

PlanProblem PlanProblem::OutOfRange(std::optional<int> channel, PlanField field, double value,
                                    double lowest, double highest) {
  PlanProblem problem;
  problem.channel = channel;
  problem.field = field;
  problem.value = value;
  problem.lowest = lowest;
  problem.highest = highest;
  return problem;
}

PlanProblem PlanProblem::UnknownZone(std::string name) {
  PlanProblem problem;
  problem.field = PlanField::ZoneName;
  problem.zoneName = std::move(name);
  return problem;
}

PlanProblem PlanProblem::EndsBeforeItBegins(int channel, const PlanDate& from, const PlanDate& to) {
  PlanProblem problem;
  problem.channel = channel;
  problem.field = PlanField::ExceptionDates;
  problem.from = from;
  problem.to = to;
  return problem;
}

// The channels not set here keep the mode Off from their initializer, and the place, zone and
// coordinates stay the defaults of PlanSettings.
PlanSettings DefaultSettings(int year) {
  PlanSettings settings;
  settings.year = year;
  settings.channels[0].mode = ChannelMode::DuskToDawn;
  return settings;
}

std::optional<PlanProblem> ProblemIn(const PlanSettings& settings) {
  const std::optional<int> plan;
  if (auto problem =
          OutOfRange(plan, PlanField::Year, settings.year, kFirstPlanYear, kLastPlanYear))
    return problem;
  if (auto problem = OutOfRange(plan, PlanField::Latitude, settings.latitude, -kLargestLatitude,
                                kLargestLatitude)) {
    return problem;
  }
  if (auto problem = OutOfRange(plan, PlanField::Longitude, settings.longitude, -kLargestLongitude,
                                kLargestLongitude)) {
    return problem;
  }
  // A name takes precedence: utcOffsetMinutes is checked only when the name is empty, so an offset
  // out of range beside a known name passes.
  if (!settings.zone.name.empty()) {
    if (!KnownZone(settings.zone.name)) return PlanProblem::UnknownZone(settings.zone.name);
  } else if (auto problem = OutOfRange(plan, PlanField::UtcOffset, settings.zone.utcOffsetMinutes,
                                       kSmallestUtcOffsetMinutes, kLargestUtcOffsetMinutes)) {
    return problem;
  }
  for (int channel = 0; channel < kChannels; ++channel) {
    if (auto problem = ProblemInChannel(settings.channels[channel], channel)) return problem;
  }
  return std::nullopt;
}

}  // namespace l5::planning

// The hours a plan keeps each channel on, month by month: what a lighting
// service budgets by ("число часов горения"), and with a channel's load, the
// energy it takes.
#pragma once

#include "conversion/channels.h"
#include "planning/day_table.h"
#include "planning/plan_settings.h"

#include <array>
#include <optional>
#include <vector>

namespace l5::planning {

/// Seconds a channel is on, per month (0 is January) of the plan's year.
struct ChannelHours {
  std::array<long, 12> seconds{};
  long YearSeconds() const;
};

using PlanHours = std::array<ChannelHours, kChannels>;

/// The seconds each channel is on in each month of `year`, from the plan's
/// days (PlanOnTimes). Only the year's own days count: in a common year day
/// 365, which repeats 31 December, does not.
PlanHours HoursOf(const std::vector<ChannelTimes>& days, int year);

/// The same for the plan the settings make.
PlanHours HoursOf(const PlanSettings& settings);

/// What each channel's night cut-off saves: the hours of the plan with every
/// cut-off taken out, less those of the plan as it is. Nothing for a channel
/// without a cut-off.
std::array<std::optional<ChannelHours>, kChannels> CutOffSavings(const PlanSettings& settings);

/// Hours from seconds, and kilowatt-hours from seconds at a load in kW.
double Hours(long seconds);
double KilowattHours(long seconds, double loadKw);

}  // namespace l5::planning

// From plan settings to the year plan of a flash file.
//
/// Every day starts with a switch point at 00:00 that sets all three channels,
/// followed by a point at each moment any channel changes. A state code has
/// one base-5 digit per channel, channel 1 lowest: 0 off, 1 on.
///
/// Dusk to dawn: on from sunset + the on offset to midnight and from midnight
/// to sunrise + the off offset, sunrise and sunset of that very day, to the
/// minute. Where
/// the Sun does not set that day (polar day) the channel stays off; where it
/// does not rise (polar night) it stays on all day.
#pragma once

#include "conversion/year_plan.h"
#include "planning/plan_settings.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace l5::planning {

/// Stretches [from, to) of local time in 2-second ticks (0 to 43200),
/// sorted and apart.
using Intervals = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

/// When channel `channel` (0 to 2) is on during day `index` (0 to 365).
Intervals ChannelOnTime(const PlanSettings& settings, int channel, std::size_t index);

/// The year plan the settings make.
TYearPlan BuildYearPlan(const PlanSettings& settings);

}  // namespace l5::planning

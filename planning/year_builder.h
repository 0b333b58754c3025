// From plan settings to the year plan of a flash file.
//
/// Every day starts with a switch point at 00:00 that sets all three channels,
/// followed by a point at each moment any channel changes. A state code has
/// one base-5 digit per channel, channel 1 lowest: 0 off, 1 on.
///
/// Dusk to dawn is one timeline of nights: the channel is on from each
/// evening's dusk plus the on offset to the next morning's dawn plus the off
/// offset, dusk and dawn being where the Sun's centre actually crosses the
/// depression (DarknessBetween), to the minute of the local wall clock in
/// force at that moment. The timeline is then cut into calendar days, so a
/// dusk after midnight switches on at its own time on the next day. A night
/// whose Sun never reaches the depression (a white night, a polar day)
/// brings no switching; a day whose Sun never comes above it (a polar night)
/// is on from the dusk before to the dawn after, all day. Fixed times, the
/// night cut-off and date exceptions then apply to each calendar day.
#pragma once

#include "conversion/year_plan.h"
#include "planning/day_table.h"
#include "planning/plan_settings.h"

#include <string>
#include <vector>

namespace l5::planning {

/// When channel `channel` (0 to 2) is on during each day, 0 to 365.
std::vector<Intervals> ChannelYear(const PlanSettings& settings, int channel);

/// When channel `channel` is on during day `index` (0 to 365): ChannelYear's
/// day, for a look at one day.
Intervals ChannelOnTime(const PlanSettings& settings, int channel, std::size_t index);

/// The year plan the settings make.
TYearPlan BuildYearPlan(const PlanSettings& settings);

}  // namespace l5::planning

// From plan settings to the year plan of a flash file.
//
/// Every day starts with a switch point at 00:00 that sets all three channels,
/// followed by a point at each moment any channel changes. A state code has
/// one base-5 digit per channel, channel 1 lowest: 0 off, 1 on.
///
/// Each channel is first worked out on one timeline of the local wall clock,
/// from a few days before 1 January to a few after 31 December, and then cut
/// into calendar days. A common year's index 365 repeats 31 December.
///
/// Dusk to dawn: the channel is on from each evening's dusk plus the on offset
/// to the next morning's dawn plus the off offset, dusk and dawn being where
/// the Sun's centre actually crosses the depression (DarknessBetween), to the
/// minute of the local wall clock in force at that moment; a dusk after
/// midnight switches on at its own time on the next day. A night whose Sun
/// never reaches the depression (a white night, a polar day) brings no
/// switching; a day whose Sun never comes above it (a polar night) is on from
/// the dusk before to the dawn after, all day.
///
/// Fixed times: on from the on time to the next off time, over midnight when
/// the off time comes first; the same two times switch nothing.
///
/// Nights (night_rules.h): a night is its evening's date, and runs from 12:00
/// that date to 12:00 the next; the year's first morning is the night of 31
/// December before, its weekday and holidays counting.
/// - A channel with working days is on only in the nights of those days: from
///   dusk to dawn, its on-time within those nights' windows (a polar night is
///   cut at their 12:00 edges); with fixed times, the stretches that begin on
///   those days.
/// - The night cut-off holds in the nights of its weekdays that are not
///   holidays: one from 12:00 on begins on the evening's date, one before
///   12:00 in the morning after (01:00 to 05:00 of Friday's night is
///   Saturday's 01:00 to 05:00).
/// Date exceptions then force whole calendar days on or off, the later one
/// winning.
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

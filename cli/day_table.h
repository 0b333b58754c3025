// A year plan as a table of dates and the times each channel is on, for
// `l5s plan --table/--csv` and `l5s show-flash`.
#pragma once

#include "planning/day_table.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace l5 {

/// A time of day in ticks as "HH:MM", or "HH:MM:SS" when it is not on a
/// whole minute (a flash file counts in 2-second ticks); the end of the day
/// is "24:00".
std::string ClockTime(std::uint32_t ticks);

/// One line a day: its index, its date in a plan of `year` when one is
/// given, and for each channel its on-times as "HH:MM-HH:MM", "-" when it
/// is off all day. An on-time over midnight shows as it is cut in each day.
void PrintDayTable(const std::vector<planning::ChannelTimes>& days, std::ostream& out,
                   std::optional<int> year = {});

/// The same as CSV, one row for each stretch a channel is on:
/// "day,date,channel,on,off", the date as YYYY-MM-DD (empty without a year).
void PrintDayCsv(const std::vector<planning::ChannelTimes>& days, std::ostream& out,
                 std::optional<int> year = {});

}  // namespace l5

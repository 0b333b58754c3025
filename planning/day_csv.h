// The days of a year plan as CSV records, one row for each stretch a channel
// is on. `l5s plan --csv` and the editor's export write the same text.
#pragma once

#include "planning/day_table.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace l5::planning {

/// A time of day in ticks as "HH:MM", or "HH:MM:SS" when it is not on a
/// whole minute (a flash file counts in 2-second ticks); the end of the day
/// is "24:00".
std::string ClockTime(std::uint32_t ticks);

/// "day,date,channel,on,off", then a row for each stretch a channel is on,
/// the date as YYYY-MM-DD in a plan of `year` (empty without a year).
void PrintDayCsv(const std::vector<ChannelTimes>& days, std::ostream& out,
                 std::optional<int> year = {});

}  // namespace l5::planning

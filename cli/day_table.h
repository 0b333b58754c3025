// A year plan as a table of dates and the times each channel is on, for
// `l5s plan --table` and `l5s show-flash` (their CSV is planning/day_csv.h,
// which the editor's export shares).
#pragma once

#include "planning/day_csv.h"
#include "planning/day_table.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace l5 {

/// One line a day: its index, its date in a plan of `year` when one is
/// given, and for each channel its on-times as "HH:MM-HH:MM", "-" when it
/// is off all day. An on-time over midnight shows as it is cut in each day.
void PrintDayTable(const std::vector<planning::ChannelTimes>& days, std::ostream& out,
                   std::optional<int> year = {});

}  // namespace l5

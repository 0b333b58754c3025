// The year plan as a table, without a toolkit: a row for each day of the plan
// (0 to 365), its date and, for each channel, when it is on that day. The
// editors' tables and the printed table show these texts.
#pragma once

#include "planning/day_table.h"
#include "planning/night_rules.h"

#include <cstddef>
#include <string>

namespace l5::editing {

/// The table's columns: the date, then one for each channel.
inline constexpr int kDateColumn = 0;
inline constexpr int kFirstChannelColumn = 1;
inline constexpr int kDayColumns = kFirstChannelColumn + kChannels;

/// "Дата", "Канал 1", ...
std::string DayColumnTitle(int column);

/// A day's date as the table shows it: "01.01.2027".
std::string DayDateText(int year, std::size_t day);
/// The same, marked when it is one of the plan's holidays:
/// "01.01.2027, праздник".
std::string DayDateText(int year, std::size_t day, const planning::Holidays& holidays);
/// Whether day `day` of a plan of `year` is one of its holidays.
bool IsHolidayRow(int year, std::size_t day, const planning::Holidays& holidays);

/// How a channel's on-times of one day read in the table: "17:00–24:00",
/// several stretches "00:00–09:04, 17:00–24:00", "весь день" when it is on
/// from midnight to midnight, "выключен" when it is off all day. An on-time
/// over midnight shows as it is cut in each day, as in `l5s plan --table`.
std::string OnTimesText(const planning::Intervals& on);

/// What the date of day `day` of `days` adds as a tool tip: the last day of
/// a common year is 31 December again. Nothing for the others.
std::string DayDateTip(int year, std::size_t day, std::size_t days);

}  // namespace l5::editing

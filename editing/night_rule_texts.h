// The editors' words for the night rules (planning/night_rules.h): the
// weekday checks of a cut-off's nights and of a channel's days, Monday
// first as a week is read in Russia, and the plan's holidays as the list
// shows them and as the user types them.
#pragma once

#include "planning/night_rules.h"

#include <optional>
#include <string>
#include <string_view>

namespace l5::editing {

/// The seven weekday checks, in the order they stand: Monday to Sunday.
inline constexpr int kWeekdayChecks = 7;
/// The DayOfWeek (0 Sunday) of the check at `position` (0 Monday).
constexpr int DayOfCheck(int position) { return (position + 1) % 7; }
/// "Пн", "Вт", ... "Вс".
std::string WeekdayCheckText(int position);

/// How the box for a holiday's date wants it typed.
inline constexpr const char* kHolidayDateHint = "ДД.ММ — каждый год, ДД.ММ.ГГГГ — один день";

/// A holiday as the list shows it: "31.12 — каждый год", "10.05.2027".
std::string HolidayText(const planning::HolidayDate& date);
/// A holiday as typed: "31.12" or "31.12.2027" (one-digit days and months
/// too), or as the settings file writes it ("12-31", "2027-12-31");
/// nothing for anything else, 30 February included.
std::optional<planning::HolidayDate> ReadHolidayText(std::string_view typed);

}  // namespace l5::editing

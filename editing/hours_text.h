// The year's burning hours as the plan editor shows them: beside each
// channel in the picture's legend (on screen, printed and in the PDF), and
// as totals after the CSV export's days.
#pragma once

#include "planning/burning_hours.h"
#include "planning/plan_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace l5::editing {

/// A plan's hours and what goes with them, for the picture and the exports.
struct YearHours {
  planning::PlanHours hours{};
  std::array<std::optional<planning::ChannelHours>, kChannels> saved;
};

/// The hours of the plan whose days are `days`, with what the settings'
/// cut-offs save.
YearHours YearHoursOf(const std::vector<planning::ChannelTimes>& days,
                      const planning::PlanSettings& settings);

/// What the legend shows after a channel, in pieces that wrap whole:
/// "— 2 994,3 ч в год, 12 575,9 кВт·ч" (the energy only where the channel
/// has a load), then for a night cut-off "перерыв сберегает 1 269,5 ч и
/// 5 332 кВт·ч"; "— не включается" for a channel off all year.
std::vector<std::string> ChannelHoursParts(const YearHours& hours,
                                           const planning::PlanSettings& settings, int channel);

/// The rows the CSV export ends with: a blank line, then
/// "channel,hours,kwh,saved_hours,saved_kwh" and a row a channel, hours and
/// kWh to 0.01, empty where not known.
std::string HoursCsv(const YearHours& hours, const planning::PlanSettings& settings);

}  // namespace l5::editing

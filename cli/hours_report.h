// What `l5s hours` prints: the hours each channel is on, month by month, and
// where the settings say, its energy and what its night cut-off saves.
#pragma once

#include "conversion/channels.h"
#include "planning/burning_hours.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace l5 {

struct HoursReport {
  int year = 0;
  std::string yearFrom;  ///< "given", "settings" or "today", as check says it
  planning::PlanHours hours{};
  /// From the settings, where they are known.
  std::array<std::optional<double>, kChannels> loadKw;
  std::array<std::optional<planning::ChannelHours>, kChannels> saved;
};

/// A table a channel: hours a month and the year's, with kWh beside them where
/// a load is known and what the cut-off saves where there is one.
void PrintHoursReport(const HoursReport& report, std::ostream& out);

/// The same as one JSON object; hours and kWh to 0.01.
void PrintHoursJson(const HoursReport& report, std::ostream& out);

}  // namespace l5

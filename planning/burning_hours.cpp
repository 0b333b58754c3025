#include "planning/burning_hours.h"

#include "planning/calendar.h"
#include "planning/year_builder.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace l5::planning {

long ChannelHours::YearSeconds() const {
  return std::accumulate(seconds.begin(), seconds.end(), 0L);
}

PlanHours HoursOf(const std::vector<ChannelTimes>& days, int year) {
  PlanHours hours{};
  const std::size_t own = std::min(days.size(), static_cast<std::size_t>(DaysInYear(year)));
  for (std::size_t index = 0; index < own; ++index) {
    const int month = DateOfIndex(year, index).month - 1;
    for (int channel = 0; channel < kChannels; ++channel) {
      for (const auto& [from, to] : days[index][channel]) {
        // Ticks of 2 seconds.
        hours[channel].seconds[month] += 2L * static_cast<long>(to - from);
      }
    }
  }
  return hours;
}

PlanHours HoursOf(const PlanSettings& settings) {
  return HoursOf(PlanOnTimes(BuildYearPlan(settings)), settings.year);
}

std::array<std::optional<ChannelHours>, kChannels> CutOffSavings(const PlanSettings& settings) {
  std::array<std::optional<ChannelHours>, kChannels> saved;
  PlanSettings uncut = settings;
  bool any = false;
  for (ChannelSettings& channel : uncut.channels) {
    any = any || channel.cutOff.has_value();
    channel.cutOff.reset();
  }
  if (!any) return saved;
  const PlanHours with = HoursOf(settings);
  const PlanHours without = HoursOf(uncut);
  for (int channel = 0; channel < kChannels; ++channel) {
    if (!settings.channels[channel].cutOff) continue;
    ChannelHours difference;
    for (int month = 0; month < 12; ++month) {
      difference.seconds[month] = without[channel].seconds[month] - with[channel].seconds[month];
    }
    saved[channel] = difference;
  }
  return saved;
}

double Hours(long seconds) { return static_cast<double>(seconds) / 3600.0; }

double KilowattHours(long seconds, double loadKw) { return Hours(seconds) * loadKw; }

}  // namespace l5::planning

#include "planning/year_builder.h"

#include "conversion/channels.h"
#include "planning/sun_times.h"
#include "planning/time_zone.h"

#include <algorithm>
#include <cmath>

namespace l5::planning {
namespace {

constexpr std::uint32_t kDayTicks = kTicksPerDay;
constexpr long kMinutesPerDay = 24 * 60;
constexpr std::uint32_t kTicksPerMinute = 30;

// Minutes after local midnight to ticks, within the day.
std::uint32_t Ticks(long minutes) {
  return static_cast<std::uint32_t>(std::clamp(minutes, 0L, kMinutesPerDay)) * kTicksPerMinute;
}

Intervals Merged(Intervals intervals) {
  std::sort(intervals.begin(), intervals.end());
  Intervals merged;
  for (const auto& [from, to] : intervals) {
    if (from >= to) continue;
    if (!merged.empty() && from <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, to);
    } else {
      merged.emplace_back(from, to);
    }
  }
  return merged;
}

// [from, to) on the clock; `from` after `to` runs over midnight.
Intervals OnTheClock(int fromMinute, int toMinute) {
  const std::uint32_t from = Ticks(fromMinute), to = Ticks(toMinute);
  if (from <= to) return Merged({{from, to}});
  return Merged({{0, to}, {from, kDayTicks}});
}

Intervals Without(const Intervals& on, const Intervals& off) {
  Intervals left;
  for (auto [from, to] : on) {
    for (const auto& [cutFrom, cutTo] : off) {
      if (cutTo <= from || cutFrom >= to) continue;
      if (cutFrom > from) left.emplace_back(from, cutFrom);
      from = std::max(from, cutTo);
    }
    if (from < to) left.emplace_back(from, to);
  }
  return Merged(left);
}

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// The nights of the plan's year as one timeline, cut into its calendar days.
std::vector<Intervals> DuskToDawnYear(const PlanSettings& settings,
                                      const ChannelSettings& channel) {
  const PlanDate newYear{settings.year, 1, 1};
  const UtcMinutes start = UtcMidnight(newYear);
  const int days = DaysInYear(settings.year);
  // A few days either side, so that the nights over the year's edges are
  // whole, offsets and all; a polar night cut at the window's edge is still
  // dark on the days that count.
  constexpr int kMarginDays = 3;
  const std::vector<Darkness> nights = DarknessBetween(
      settings.latitude, settings.longitude, channel.depression,
      start - kMarginDays * kMinutesPerDay, start + (days + kMarginDays) * kMinutesPerDay);

  // Minutes of the local wall clock since 00:00 of 1 January, with the offset
  // in force at the moment itself. Whole minutes: seconds of a computed
  // sunset mean nothing to a street.
  auto local = [&](UtcMinutes at) {
    const double sinceNewYear = at - start;
    return std::lround(sinceNewYear + OffsetAt(settings.zone, newYear, sinceNewYear));
  };
  std::vector<std::pair<long, long>> on;
  for (const Darkness& night : nights) {
    const long from = local(night.dusk) + channel.onOffsetMinutes;
    const long to = local(night.dawn) + channel.offOffsetMinutes;
    if (from >= to) continue;  // offsets that leave nothing of a short night
    if (!on.empty() && from <= on.back().second) {
      on.back().second = std::max(on.back().second, to);
    } else {
      on.emplace_back(from, to);
    }
  }

  std::vector<Intervals> year(kDaysInPlan);
  for (const auto& [from, to] : on) {
    const long first = std::max(0L, from / kMinutesPerDay - 1);
    const long last = std::min<long>(days - 1, to / kMinutesPerDay + 1);
    for (long day = first; day <= last; ++day) {
      const long dayStart = day * kMinutesPerDay;
      const long a = std::max(from, dayStart), b = std::min(to, dayStart + kMinutesPerDay);
      if (a < b) year[day].emplace_back(Ticks(a - dayStart), Ticks(b - dayStart));
    }
  }
  for (Intervals& day : year) day = Merged(day);
  // A common year's index 365 repeats 31 December.
  if (days == 365) year[365] = year[364];
  return year;
}

}  // namespace

std::vector<Intervals> ChannelYear(const PlanSettings& settings, int channel) {
  const ChannelSettings& c = settings.channels[static_cast<std::size_t>(channel)];
  std::vector<Intervals> year(kDaysInPlan);
  if (c.mode == ChannelMode::DuskToDawn) year = DuskToDawnYear(settings, c);
  for (std::size_t index = 0; index < kDaysInPlan; ++index) {
    Intervals& on = year[index];
    const PlanDate date = DateOfIndex(settings.year, index);
    std::optional<bool> forced;
    for (const DateException& exception : c.exceptions) {
      if (exception.from <= date && date <= exception.to) forced = exception.on;
    }
    if (forced) {
      on = *forced ? Intervals{{0, kDayTicks}} : Intervals{};
      continue;
    }
    if (c.mode == ChannelMode::Fixed) on = OnTheClock(c.fixedOnMinute, c.fixedOffMinute);
    if (c.cutOff) on = Without(on, OnTheClock(c.cutOff->fromMinute, c.cutOff->toMinute));
  }
  return year;
}

Intervals ChannelOnTime(const PlanSettings& settings, int channel, std::size_t index) {
  return ChannelYear(settings, channel).at(index);
}

TYearPlan BuildYearPlan(const PlanSettings& settings) {
  std::array<std::vector<Intervals>, kChannels> year;
  for (int channel = 0; channel < kChannels; ++channel) {
    year[channel] = ChannelYear(settings, channel);
  }
  TYearPlan plan;
  for (std::size_t index = 0; index < kDaysInPlan; ++index) {
    std::vector<std::uint32_t> changes = {0};
    for (int channel = 0; channel < kChannels; ++channel) {
      for (const auto& [from, to] : year[channel][index]) changes.insert(changes.end(), {from, to});
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());

    auto& points = plan.Days[index].Points;
    for (const std::uint32_t tick : changes) {
      if (tick >= kDayTicks) break;
      std::array<bool, kChannels> lit{};
      for (int channel = 0; channel < kChannels; ++channel) {
        const Intervals& on = year[channel][index];
        lit[channel] = std::any_of(on.begin(), on.end(), [tick](const auto& stretch) {
          return stretch.first <= tick && tick < stretch.second;
        });
      }
      const std::uint8_t state = StateCode(lit);
      if (points.empty() || points.back().State != state) {
        points.push_back({static_cast<std::uint16_t>(tick), state, 0});
      }
    }
  }
  return plan;
}

}  // namespace l5::planning

#include "planning/year_builder.h"

#include "conversion/channels.h"
#include "planning/sun_times.h"

#include <algorithm>
#include <cmath>

namespace l5::planning {
namespace {

constexpr std::uint32_t kDayTicks = kTicksPerDay;

// Minutes after local midnight to ticks, within the day.
std::uint32_t Ticks(double minutes) {
  const double ticks = std::round(minutes * 30.0);
  return static_cast<std::uint32_t>(std::clamp(ticks, 0.0, static_cast<double>(kDayTicks)));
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

Intervals DuskToDawn(const PlanSettings& settings, const ChannelSettings& channel,
                     const PlanDate& date) {
  const SunDay sun = SunTimes(date.year, date.month, date.day, settings.latitude,
                              settings.longitude, channel.depression);
  if (sun.kind == SunDay::Kind::AlwaysUp) return {};
  if (sun.kind == SunDay::Kind::AlwaysDown) return {{0, kDayTicks}};
  // Whole minutes: seconds of a computed sunset mean nothing to a street.
  auto local = [&](double utc) { return std::round(utc + OffsetAt(settings.zone, date, utc)); };
  const double morningOff = local(sun.sunriseUtc) + channel.offOffsetMinutes;
  const double eveningOn = local(sun.sunsetUtc) + channel.onOffsetMinutes;
  return Merged({{0, Ticks(morningOff)}, {Ticks(eveningOn), kDayTicks}});
}

bool OnAt(const Intervals& on, std::uint32_t tick) {
  return std::any_of(on.begin(), on.end(),
                     [tick](const auto& interval) { return interval.first <= tick && tick < interval.second; });
}

}  // namespace

Intervals ChannelOnTime(const PlanSettings& settings, int channel, std::size_t index) {
  const PlanDate date = DateOfIndex(settings.year, index);
  const ChannelSettings& c = settings.channels[static_cast<std::size_t>(channel)];
  std::optional<bool> forced;
  for (const DateException& exception : c.exceptions) {
    if (exception.from <= date && date <= exception.to) forced = exception.on;
  }
  if (forced) return *forced ? Intervals{{0, kDayTicks}} : Intervals{};

  Intervals on;
  if (c.mode == ChannelMode::Fixed) on = OnTheClock(c.fixedOnMinute, c.fixedOffMinute);
  if (c.mode == ChannelMode::DuskToDawn) on = DuskToDawn(settings, c, date);
  if (c.cutOff) on = Without(on, OnTheClock(c.cutOff->fromMinute, c.cutOff->toMinute));
  return on;
}

TYearPlan BuildYearPlan(const PlanSettings& settings) {
  TYearPlan plan;
  for (std::size_t index = 0; index < kDaysInPlan; ++index) {
    std::array<Intervals, kChannels> on;
    std::vector<std::uint32_t> changes = {0};
    for (int channel = 0; channel < kChannels; ++channel) {
      on[channel] = ChannelOnTime(settings, channel, index);
      for (const auto& [from, to] : on[channel]) changes.insert(changes.end(), {from, to});
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());

    auto& points = plan.Days[index].Points;
    for (const std::uint32_t tick : changes) {
      if (tick >= kDayTicks) break;
      std::array<bool, kChannels> lit{};
      for (int channel = 0; channel < kChannels; ++channel) lit[channel] = OnAt(on[channel], tick);
      const std::uint8_t state = StateCode(lit);
      if (points.empty() || points.back().State != state) {
        points.push_back({static_cast<std::uint16_t>(tick), state, 0});
      }
    }
  }
  return plan;
}

}  // namespace l5::planning

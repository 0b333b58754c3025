#include "planning/plan_check.h"

#include "conversion/channels.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/switch_word.h"
#include "planning/day_table.h"
#include "planning/stretches.h"
#include "planning/year_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace l5::planning {
namespace {

constexpr long kMinutesPerDay = 24 * 60;
constexpr long kSecondsPerDay = 24 * 60 * 60;
// A night's window, from noon to noon, in seconds.
constexpr long kNoon = kNightStartMinute * 60;

// When a channel is on through the plan's days of the year, as one timeline:
// an on-time over midnight is one stretch.
template <class OnTimeOfDay>
Stretches Timeline(int dayCount, OnTimeOfDay onTimeOf) {
  Stretches on;
  for (int day = 0; day < dayCount; ++day) {
    for (const auto& [from, to] : onTimeOf(static_cast<std::size_t>(day))) {
      // Ticks are 2 seconds.
      Append(on, day * kSecondsPerDay + 2L * from, day * kSecondsPerDay + 2L * to);
    }
  }
  return on;
}

// When the settings would have the channel on at the place and on the
// clock checked: the builder's own rules, offsets, depression, cut-off,
// days, date exceptions and fixed times alike, so that nothing the
// settings ask for shows as a difference, whatever the plan's place.
Stretches AsTheSettingsSay(const PlanSettings& settings, int channel, int year, const Sky& sky) {
  PlanSettings there = settings;
  there.year = year;
  there.latitude = sky.latitude;
  there.longitude = sky.longitude;
  there.zone = sky.zone;
  const std::vector<Intervals> days = ChannelYear(there, channel);
  return Timeline(DaysInYear(year),
                  [&days](std::size_t day) -> const Intervals& { return days[day]; });
}

// The first switch-on in [from, to) and the last switch-off in (from, to]:
// switches, not the window's edges, so a channel on over noon does not
// switch there.
std::pair<std::optional<long>, std::optional<long>> Switches(const Stretches& on, long from,
                                                             long to) {
  std::optional<long> firstOn, lastOff;
  auto it = std::lower_bound(on.begin(), on.end(), from,
                             [](const auto& stretch, long at) { return stretch.second <= at; });
  for (; it != on.end() && it->first < to; ++it) {
    if (!firstOn && it->first >= from) firstOn = it->first;
    if (it->second <= to) lastOff = it->second;
  }
  return {firstOn, lastOff};
}

// Seconds to whole minutes, halves away from zero.
int Minutes(long seconds) { return static_cast<int>(std::lround(seconds / 60.0)); }

void Note(Extremes& extremes, const Difference& difference) {
  if (difference.minutes < 0 && (!extremes.early || difference.minutes < extremes.early->minutes)) {
    extremes.early = difference;
  }
  if (difference.minutes > 0 && (!extremes.late || difference.minutes > extremes.late->minutes)) {
    extremes.late = difference;
  }
}

ChannelCheck CheckChannel(const Stretches& on, const Stretches& dark, int channel, int year,
                          int toleranceMinutes) {
  ChannelCheck check;
  check.channel = channel;
  for (int month = 1; month <= 12; ++month) check.months[month - 1].month = month;
  const int days = DaysInYear(year);
  const long planEnd = days * kSecondsPerDay;
  int nightsOn = 0, eveningToMorning = 0;
  for (int day = 0; day < days; ++day) {
    NightCheck night;
    night.evening = DateOfIndex(year, static_cast<std::size_t>(day));
    const long evening = day * kSecondsPerDay;
    const long midnight = evening + kSecondsPerDay;
    // The last night ends where the plan does: its morning is not in it.
    const bool lastNight = day + 1 == days;
    const long from = evening + kNoon, to = std::min(midnight + kNoon, planEnd);
    const Stretches lit = Clipped(on, from, to);
    const Stretches darkness = Clipped(dark, from, to);

    auto difference = [&](NightEvent event, Cause cause, int minutes, long plan, long sky) {
      return Difference{night.evening, event, cause, minutes, plan, sky};
    };
    auto switching = [&](NightEvent event, long plan, long sky) {
      return difference(event, Cause::Switching, Minutes(plan - sky), plan - evening,
                        sky - evening);
    };
    if (!lit.empty() && !darkness.empty()) {
      night.dusk = switching(NightEvent::Dusk, lit.front().first, darkness.front().first);
      if (!lastNight) {
        night.dawn = switching(NightEvent::Dawn, lit.back().second, darkness.back().second);
      }
    } else if (!darkness.empty()) {
      night.dusk = difference(NightEvent::Dusk, Cause::Unlit, Minutes(Length(darkness)), 0, 0);
    } else if (!lit.empty()) {
      night.dusk = difference(NightEvent::Dusk, Cause::LitInLight, -Minutes(Length(lit)), 0, 0);
    }
    if (!lit.empty() && !lastNight) {
      ++nightsOn;
      const auto [firstOn, lastOff] = Switches(on, from, to);
      if (firstOn && lastOff && *firstOn<midnight&& * lastOff> midnight) ++eveningToMorning;
    }

    MonthCheck& month = check.months[static_cast<std::size_t>(night.evening.month - 1)];
    if (night.dusk || night.dawn) ++month.nightsCompared;
    for (const std::optional<Difference>& d : {night.dusk, night.dawn}) {
      if (!d) continue;
      Note(d->event == NightEvent::Dusk ? month.dusk : month.dawn, *d);
      if (!check.worst || std::abs(d->minutes) > std::abs(check.worst->minutes)) check.worst = d;
    }
    check.nights.push_back(std::move(night));
  }
  check.eveningToMorning = nightsOn > 0 && 2 * eveningToMorning > nightsOn;
  check.maxDeviationMinutes = check.worst ? std::abs(check.worst->minutes) : 0;
  check.withinTolerance = check.maxDeviationMinutes <= toleranceMinutes;
  return check;
}

}  // namespace

TYearPlan YearPlanOf(const TPlanFileContents& contents) {
  TYearPlan plan;
  for (const TDayList& list : contents.Lists) {
    std::vector<TSwitchPoint> points;
    for (const std::uint16_t word : list.Words) {
      std::array<bool, kChannels> on{};
      for (int channel = 0; channel < kChannels; ++channel) {
        on[static_cast<std::size_t>(channel)] = WordChannelOn(word, channel);
      }
      points.push_back({static_cast<std::uint16_t>(WordSeconds(word) / 2), StateCode(on), word});
    }
    for (const std::uint16_t day : list.Days) {
      plan.SetPoints(day, points);
      plan.Days[day].SameAs = list.Days.front();
    }
  }
  return plan;
}

PlanCheck CheckPlan(const TYearPlan& plan, int year, const Sky& sky, int toleranceMinutes,
                    std::optional<int> only, const PlanSettings* settings) {
  PlanCheck check;
  check.year = year;
  check.sky = sky;
  check.toleranceMinutes = toleranceMinutes;
  check.withSettings = settings != nullptr;
  const int days = DaysInYear(year);
  Stretches dark;
  for (const auto& [from, to] : LocalDarkness(sky, year)) Append(dark, from * 60, to * 60);
  const std::vector<ChannelTimes> onTimes = PlanOnTimes(plan);
  for (int channel = 0; channel < kChannels; ++channel) {
    if (only && *only != channel) continue;
    const Stretches on = Timeline(days, [&](std::size_t day) -> const Intervals& {
      return onTimes[day][static_cast<std::size_t>(channel)];
    });
    const Stretches wanted = settings ? AsTheSettingsSay(*settings, channel, year, sky) : dark;
    ChannelCheck checked = CheckChannel(on, wanted, channel, year, toleranceMinutes);
    if (settings) {
      const ChannelSettings& said = settings->channels[static_cast<std::size_t>(channel)];
      checked.settings = said;
      // Whatever the nights its cut-off and days leave it.
      if (said.mode == ChannelMode::DuskToDawn) checked.eveningToMorning = true;
    }
    if (only || checked.eveningToMorning) check.channels.push_back(std::move(checked));
  }
  check.withinTolerance =
      !check.channels.empty() &&
      std::all_of(check.channels.begin(), check.channels.end(),
                  [](const ChannelCheck& c) { return c.eveningToMorning && c.withinTolerance; });
  return check;
}

}  // namespace l5::planning

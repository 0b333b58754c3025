// How far a year plan is from dusk and dawn at a place: for each channel
// that switches on in the evening and off in the morning, each night's first
// switch-on against the sky's dusk and last switch-off against its dawn.
//
/// A night belongs to the date of its evening, and its window runs from
/// 12:00 of that date to 12:00 of the next (local wall clock). Only the first
/// switch-on and the last switch-off in the window count: a cut-off inside
/// the night is no difference. Darkness or an on-time that runs over a
/// window's edge (a polar night, a plan on all day) counts from or to that
/// edge. Differences are plan minus sky in whole minutes: negative is early,
/// positive late.
///
/// Nights in which only one side has anything count too, so that they can
/// fail a tolerance: a night the sky is dark but the channel stays off is a
/// switch-on late by the dark minutes ("unlit"); a night the channel is on
/// though the sky has no darkness (a white night, a polar day) is a
/// switch-on early by the lit minutes ("lit in light"). Both stand in the
/// dusk column; the dawn has nothing to compare. The last night of the year
/// ends where the plan does, so only its dusk is compared.
///
/// With the plan's settings, what they ask of a channel is no difference:
/// it is held against what they would make at the place and on the clock
/// checked, by the builder's rules (year_builder.h): its offsets and
/// depression, its cut-off (even where that reaches past dawn), its days,
/// its date exceptions or its fixed times; the sky's depression then plays
/// no part (a front end may put it in the settings). What still counts is a place or a zone that is
/// not the settings', and a plan that does not do what they say. Without settings a cut-off or a
/// night off cannot be told from a fault.
#pragma once

#include "conversion/year_plan.h"
#include "planning/calendar.h"
#include "planning/local_darkness.h"
#include "planning/plan_settings.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace l5 {
struct TPlanFileContents;
}

namespace l5::planning {

/// The year plan a timer plan file holds: each day's switch words as points
/// at their times (15-second steps) with the channels they set.
TYearPlan YearPlanOf(const TPlanFileContents& contents);

enum class NightEvent { Dusk, Dawn };

enum class Cause {
  Switching,  ///< the plan's switch-on or switch-off against the sky's
  Unlit,      ///< dark, but the channel off all night
  LitInLight  ///< the channel on, but no darkness
};

/// One night's difference at dusk or at dawn.
struct Difference {
  PlanDate evening;  ///< the night's date
  NightEvent event = NightEvent::Dusk;
  Cause cause = Cause::Switching;
  int minutes = 0;  ///< plan minus sky; negative early, positive late
  /// For Switching: the plan's and the sky's moments, seconds after 00:00 of
  /// the evening's date (past 86400 in the morning).
  long planSecond = 0;
  long skySecond = 0;
  friend bool operator==(const Difference&, const Difference&) = default;
};

/// What one night of one channel gives: nothing where the night has neither
/// darkness nor light from the channel.
struct NightCheck {
  PlanDate evening;
  std::optional<Difference> dusk;
  std::optional<Difference> dawn;
};

/// The earliest (most negative) and the latest (most positive) difference.
struct Extremes {
  std::optional<Difference> early;
  std::optional<Difference> late;
};

struct MonthCheck {
  int month = 1;           ///< 1 to 12
  int nightsCompared = 0;  ///< nights with a difference at dusk or dawn, 0 too
  Extremes dusk;
  Extremes dawn;
};

struct ChannelCheck {
  int channel = 0;  ///< 0 to 2
  /// Whether, in most of the nights it is on at all, it switches on before
  /// midnight and off after it; with settings, also whenever they say dusk
  /// to dawn.
  bool eveningToMorning = false;
  /// What the settings say the channel does, when the check had them.
  std::optional<ChannelSettings> settings;
  std::vector<NightCheck> nights;     ///< one per night of the year, in order
  std::array<MonthCheck, 12> months;  ///< by the month of the evening
  std::optional<Difference> worst;    ///< the largest absolute difference
  int maxDeviationMinutes = 0;        ///< its size; 0 without any
  bool withinTolerance = false;
};

struct PlanCheck {
  int year = 0;
  Sky sky;
  int toleranceMinutes = 0;
  /// Whether the plan's settings shaped the sky each channel is held against.
  bool withSettings = false;
  /// The channels compared: those that switch on in the evening and off in
  /// the morning, or the one asked for whatever it does.
  std::vector<ChannelCheck> channels;
  /// There is a channel compared, and every one compared switches on in
  /// the evening and off in the morning and is within the tolerance.
  bool withinTolerance = false;
};

/// Compares `plan` (days 0 to 365 of `year`; a common year's day 365 is not
/// used) with the sky. `only` (0 to 2) compares that channel alone.
/// `settings`, the plan's, say what of each channel is meant (above); their
/// own year, place and zone are not used. Throws std::invalid_argument for a
/// zone ProblemInZone refuses.
PlanCheck CheckPlan(const TYearPlan& plan, int year, const Sky& sky, int toleranceMinutes,
                    std::optional<int> only = {}, const PlanSettings* settings = nullptr);

}  // namespace l5::planning

// The stand-in plan editor as behaviour alone: the plan being edited, what
// is wrong with it, the buttons' actions, the guards before anything is lost
// or replaced, the town search and the zone list, and what the status line
// says. A dialog (Qt on Linux, the Windows API on Windows) shows the
// controls, runs these from their events, and lends its controls and boxes
// through EditorScreen and EditorDialogs.
#pragma once

#include "conversion/year_plan.h"
#include "editing/choice_words.h"
#include "editing/editor_screen.h"
#include "editing/what_applies.h"
#include "editing/wrong_numbers.h"
#include "editing/zone_list.h"
#include "planning/calendar.h"
#include "planning/places.h"
#include "planning/plan_settings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace l5::editing {

class PlanEditor {
 public:
  PlanEditor(EditorScreen& screen, EditorDialogs& dialogs);

  /// Shows the dialog as it opens: no plan yet.
  void Start();

  /// Whether a plan is open for editing, and whether it has changed since it
  /// was opened or last written.
  bool Editing() const { return editing_; }
  bool Unwritten() const { return unwritten_; }
  const planning::PlanSettings& Settings() const { return settings_; }
  /// The year plan the settings made when they last made one; built first
  /// if an edit is still waiting.
  const TYearPlan& Plan() {
    RebuildNow();
    return plan_;
  }
  /// The year plan as last built, whether or not an edit waits.
  const TYearPlan& BuiltPlan() const { return plan_; }

  /// Whether an edit waits for the year to be built.
  bool RebuildPending() const { return rebuildPending_; }
  /// Builds the year if an edit waits for it. Every action that uses the
  /// plan (writing, exporting, closing, opening another) does so first.
  void RebuildNow();

  // The buttons. None of them throws: a failure is told in a box.
  /// A plan from the defaults, for `today`'s year, or the coming one from
  /// 1 December.
  void NewPlan(const planning::PlanDate& today);
  /// The settings the flash file was written with.
  void EditPlan();
  /// Writes the flash file and its settings; false when nothing was written
  /// (the user was told why, or cancelled).
  bool Write();
  /// OK: whether the dialog may close, the plan written first.
  bool MayAccept();
  /// Cancel: whether the dialog may close, after asking about changes.
  bool MayReject();

  // The user's changes.
  /// Applies a change to the settings, shows at once what is wrong with it,
  /// and lets the year wait until the typing pauses.
  void Change(const std::function<void(planning::PlanSettings&)>& edit);
  /// Text typed into a number box (of `channel`, for a channel's boxes): a
  /// right number goes into the settings; a wrong text leaves them as they
  /// were, is kept as the box's own until it is mended, and the state says
  /// why, whichever channel is shown.
  void TypeNumber(NumberField field, int channel, const std::string& text);
  /// The wrong text the box holds, which it shows again when its channel is
  /// shown; nothing when it shows its setting.
  std::optional<std::string> WrongNumber(NumberField field, int channel = 0) const {
    return wrong_.Text(field, channel);
  }
  /// The first wrong text among the boxes that apply, as a sentence without
  /// its full stop; empty when there is none.
  std::string NumberProblem() const { return wrong_.Problem(Applies()); }
  /// A chosen rule, as a typed offset does (SetField), makes the zone the
  /// manual one, so that the list and the boxes never disagree.
  void ChooseDaylightSaving(planning::DaylightSaving rule);
  /// A zone from the list; an empty name is the offset from UTC.
  void ChooseZone(const std::string& name);
  void ChooseDepression(int channel, DepressionChoice choice, double custom);
  void SetMode(int channel, planning::ChannelMode mode);
  /// The times of a channel on by the clock, as their boxes hold them.
  void SetFixedTimes(int channel, int onMinute, int offMinute);
  /// Which controls apply to the settings as they stand.
  WhatApplies Applies() const;

  // A channel's date exceptions, rows of a list in the settings' order.
  /// A new row at the end, 1 January of the plan's year, the channel on;
  /// false when no plan is edited.
  bool AddException(int channel);
  /// Row `index` as the user set it; nothing when there is no such row.
  void ChangeException(int channel, std::size_t index, const planning::DateException& exception);
  void RemoveException(int channel, std::size_t index);

  // The night rules.
  /// The cut-off's check and times; the nights it holds in stay as they were.
  void SetCutOff(int channel, bool on, int fromMinute, int toMinute);
  /// The check of a weekday (DayOfWeek, 0 Sunday) among the nights of the
  /// channel's cut-off; nothing without a cut-off.
  void SetCutOffNight(int channel, int dayOfWeek, bool on);
  /// The check of a weekday among the channel's days: all seven ticked is
  /// every day (no days kept), and a day first cleared leaves the holidays
  /// ticked.
  void SetWorkingDay(int channel, int dayOfWeek, bool on);
  /// The holidays among the channel's days; nothing while it works every
  /// day, holidays with the rest.
  void SetWorksOnHolidays(int channel, bool on);
  void SetRussianHolidays(bool on);
  /// A holiday as typed (editing/night_rule_texts.h), kept in the list's
  /// order; a date the list has already is not added twice. False when the
  /// text is no date: the user is told how to write one.
  bool AddHoliday(const std::string& typed);
  /// The list's item `index`, if there is one.
  void RemoveHoliday(std::size_t index);

  // The place box.
  /// Offers the towns whose name begins with `typed`.
  void OfferPlaces(const std::string& typed);
  /// One of the towns offered, by its label.
  void PickOffer(const std::string& label);
  /// Enter in the place box (with its list closed): the first town found.
  void PlaceEntered(const std::string& typed);
  /// The place box left with `typed` in it.
  void PlaceLeft(const std::string& typed);
  const std::vector<planning::Place>& Offers() const { return offers_; }

  /// The zone list as last shown, with offsets in the plan's year.
  const std::vector<ZoneChoice>& Zones() const { return zones_; }

  // Exports.
  /// Whether there is a plan to export; says why not.
  bool ReadyToExport();
  /// The plan's days as `l5s plan --csv` prints them.
  bool ExportCsv();
  /// Writes `bytes` as the whole file or not at all; says why it failed,
  /// or in the status that it was saved. `what` names it in a sentence.
  bool SaveExport(const std::string& path, std::span<const std::uint8_t> bytes,
                  const std::string& what);
  /// The status line alone, until the state is shown next.
  void SayStatus(const std::string& text);
  /// The heading of a printed plan: its year, its place, its zone and its
  /// clock changes, a line each.
  std::vector<std::string> DocumentHeading() const;

  /// Whether the configurator can take `path` back; says why not.
  bool PathFits(const std::string& path);
  /// Runs a handler; anything it throws is told, never passed on.
  void Guarded(const std::function<void()>& handler) noexcept;

  /// Shows the state of the plan: status, notes, the zone.
  void ShowState();

 private:
  void StartEditing(const planning::PlanSettings& settings, bool unwritten);
  /// Every control shows the settings; the boxes' wrong texts are gone.
  void ShowSettings();
  void Rebuild();
  void CheckSettings();
  bool MayDiscard(const std::string& question);
  void PickPlace(const planning::Place& place);
  /// The zone list for the plan's year, with a name it does not know.
  int ZoneIndex();
  std::string ClockChangesText() const;

  EditorScreen& screen_;
  EditorDialogs& dialogs_;
  bool editing_ = false;
  bool unwritten_ = false;
  bool rebuildPending_ = false;
  planning::PlanSettings settings_;
  TYearPlan plan_;
  std::optional<std::string> problem_;  // why settings_ makes no plan, worded
  WrongNumbers wrong_;                  // the number boxes' texts that are no number
  std::string lastWritten_;
  /// The coming year, when the new plan was started on it in December.
  std::optional<int> comingYear_;
  std::vector<planning::Place> offers_;
  std::vector<ZoneChoice> zones_;
  int zonesYear_ = 0;
  /// Each channel's choice in the depression list: "other" stays chosen
  /// while its value is still a named one, until it is typed.
  std::array<DepressionChoice, kChannels> depressions_{};
};

}  // namespace l5::editing

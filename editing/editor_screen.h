// What the plan editor's behaviour needs of a dialog: the controls it shows
// the plan in, and the modal boxes it asks and tells through. A toolkit
// implements both (Qt on Linux, the Windows API on Windows); tests put fakes
// in their place. Strings are UTF-8.
#pragma once

#include "conversion/year_plan.h"
#include "editing/what_applies.h"
#include "editing/zone_list.h"
#include "planning/plan_settings.h"
#include "planning/time_zone.h"

#include <optional>
#include <string>
#include <vector>

namespace l5::editing {

/// How the status line reads: plain, a problem (red), or changes not yet
/// written (amber).
enum class StatusTone { Plain, Problem, Unwritten };

/// Everything the dialog shows about the plan besides the settings in its
/// controls.
struct EditorState {
  bool editing = false;  ///< the settings, Write and Export are open
  std::string status;
  StatusTone tone = StatusTone::Plain;
  /// Over the greyed picture when the settings make no plan: the status;
  /// empty while the picture shows the plan set.
  std::string stale;
  /// The picture and the table show the plan the settings make.
  bool planCurrent = false;
  /// Under the year when a new plan was made for the coming year; empty:
  /// hidden.
  std::string yearNote;
  std::string dayNote;       ///< which date day 0 is, and the last day
  std::string clockChanges;  ///< when the clocks change in the plan's year
  int zoneIndex = 0;         ///< in the last zone list shown
  /// The daylight saving rule chosen; none while a named zone rules.
  std::optional<planning::DaylightSaving> rule;
  /// Which controls apply, as ShowWhatApplies was last given them.
  WhatApplies applies;
};

/// The dialog's controls.
class EditorScreen {
 public:
  virtual ~EditorScreen() = default;
  /// The flash file path box.
  virtual std::string FlashPath() const = 0;
  virtual void SetFlashPath(const std::string& path) = 0;

  /// Opens the controls that `applies` opens and greys the rest, and sets
  /// the depression lists to its choices; a number box closed while its
  /// text was wrong shows its setting in `settings` again, since the user
  /// could not reach it to correct it (the editor has forgotten the text).
  virtual void ShowWhatApplies(const WhatApplies& applies,
                               const planning::PlanSettings& settings) = 0;
  /// Puts `settings` into every control, without taking it for the user's
  /// change.
  virtual void ShowSettings(const planning::PlanSettings& settings) = 0;
  /// The offset box alone, after a zone was chosen.
  virtual void ShowUtcOffset(int minutes) = 0;
  /// The place box alone.
  virtual void ShowPlaceText(const std::string& text) = 0;
  /// The towns offered under the place box; `open` opens the list when it
  /// has any, otherwise the list is closed.
  virtual void ShowPlaceOffers(const std::vector<std::string>& labels, bool open) = 0;
  /// The zone list's items (its selection comes with the state).
  virtual void ShowZones(const std::vector<ZoneChoice>& zones) = 0;
  virtual void ShowState(const EditorState& state) = 0;
  /// The status line's text alone, until the state is shown next.
  virtual void ShowStatus(const std::string& text) = 0;
  /// The year's picture and its table of days.
  virtual void ShowPlan(const TYearPlan& plan, const planning::PlanSettings& settings) = 0;
  /// An edit waits for the year to be built: the dialog runs PlanEditor's
  /// RebuildNow once the typing pauses (each call puts that off again).
  virtual void RebuildWaits() = 0;
};

enum class Notice { Information, Warning, Critical };
enum class ExportKind { Csv, Png, Pdf };

/// The dialog's modal boxes. Each returns when the user has answered.
class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  virtual void Tell(Notice notice, const std::string& text) = 0;
  /// A question with Да and Нет, Нет by default; true for Да.
  virtual bool Ask(const std::string& question) = 0;
  /// Where to write the plan when no flash file is named yet.
  virtual std::optional<std::string> AskFlashPath() = 0;
  /// Where to save an export, starting beside the flash file.
  virtual std::optional<std::string> AskExportPath(ExportKind kind) = 0;
};

}  // namespace l5::editing

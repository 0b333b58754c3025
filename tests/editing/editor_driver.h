// One set of behaviour tests for the plan editor runs against every dialog:
// each test program links one driver, which builds its dialog around the
// shared editing::PlanEditor and works its controls as a user would, while
// FakeEditorDialogs answers the modal boxes. The driver for the behaviour
// alone stands a fake screen in for the dialog.
#pragma once

#include "editing/plan_editor.h"
#include "editing/what_applies.h"
#include "planning/calendar.h"
#include "planning/plan_settings.h"
#include "planning/time_zone.h"
#include "tests/editing/fake_editor_dialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace l5::test {

class EditorDriver {
 public:
  virtual ~EditorDriver() = default;

  /// The editor's behaviour, as the dialog holds it.
  virtual editing::PlanEditor& Editor() = 0;

  /// The day New plan takes as today.
  virtual void SetToday(const planning::PlanDate& today) = 0;
  /// Types over the flash file path box.
  virtual void TypeFlashPath(const std::string& path) = 0;
  virtual std::string FlashPath() = 0;

  // The buttons.
  virtual void ClickNewPlan() = 0;
  virtual void ClickEditPlan() = 0;
  virtual void ClickWritePlan() = 0;
  /// OK and Cancel; each returns whether the dialog closed.
  virtual bool ClickOk() = 0;
  virtual bool ClickCancel() = 0;

  // The settings, worked as a user would.
  virtual void SetYear(int year) = 0;
  /// Types over the latitude box, key by key; a wrong text stays in the box.
  virtual void TypeLatitude(const std::string& text) = 0;
  /// Chooses the channel's tab and types over its box of the switch-on
  /// offset from dusk, key by key.
  virtual void TypeOnOffset(int channel, const std::string& text) = 0;
  /// Chooses the mode list's item of `mode`, found by its words.
  virtual void SetMode(int channel, planning::ChannelMode mode) = 0;
  /// Chooses the depression list's item of `choice`, found by its words.
  virtual void ChooseDepression(int channel, editing::DepressionChoice choice) = 0;
  /// Adds a date exception to the channel and gives it these dates.
  virtual void AddException(int channel, const planning::PlanDate& from,
                            const planning::PlanDate& to) = 0;
  /// Chooses the zone list's item of this zone; an empty name is the offset
  /// from UTC.
  virtual void ChooseZone(const std::string& name) = 0;
  virtual void ChooseRule(planning::DaylightSaving rule) = 0;
  /// Types into the place box; the list of towns follows.
  virtual void TypePlace(const std::string& text) = 0;
  /// Picks a town from the list by its label.
  virtual void PickPlace(const std::string& label) = 0;
  /// Enter in the place box with its list closed.
  virtual void EnterPlace() = 0;
  /// Leaves the place box for the next control.
  virtual void LeavePlace() = 0;
  // The night rules. Weekdays are DayOfWeek's (0 Sunday); the dialogs' checks
  // stand Monday first.
  /// Ticks or clears the channel's night cut-off.
  virtual void TickCutOff(int channel, bool on) = 0;
  /// A weekday's check among the nights of the channel's cut-off.
  virtual void TickCutOffNight(int channel, int dayOfWeek, bool on) = 0;
  /// A weekday's check among the channel's days, and its holidays' check.
  virtual void TickWorkingDay(int channel, int dayOfWeek, bool on) = 0;
  virtual void TickWorksOnHolidays(int channel, bool on) = 0;
  virtual void TickRussianHolidays(bool on) = 0;
  /// Types a date into the holiday's box and clicks its Add button.
  virtual void AddHoliday(const std::string& typed) = 0;
  /// Chooses the holiday list's item `index` and clicks its Remove button.
  virtual void RemoveHoliday(int index) = 0;
  /// Lets the typing pause until the year is built.
  virtual void Pause() = 0;

  // What the dialog shows.
  virtual std::string Status() = 0;
  virtual bool SettingsOpen() = 0;
  virtual std::string YearNote() = 0;  ///< empty while hidden
  virtual std::string ClockChanges() = 0;
  virtual std::string PlaceText() = 0;
  virtual std::vector<std::string> PlaceOffers() = 0;
  virtual std::vector<std::string> ZoneItems() = 0;  ///< the zone list's labels
  virtual std::string ZoneChosen() = 0;              ///< the label chosen
  virtual std::string UtcOffsetText() = 0;
  /// The channel's switch-on offset box as it reads with its tab chosen.
  virtual std::string OnOffsetText(int channel) = 0;
  /// The weekdays whose checks are ticked among the channel's cut-off
  /// nights and its days, as a set; whether its holidays' check is ticked.
  virtual planning::Weekdays CutOffNightsTicked(int channel) = 0;
  virtual planning::Weekdays WorkingDaysTicked(int channel) = 0;
  virtual bool WorksOnHolidaysTicked(int channel) = 0;
  virtual bool RussianHolidaysTicked() = 0;
  /// The holiday list's items.
  virtual std::vector<std::string> HolidayItems() = 0;
  /// The date cell of the table's row of `day`.
  virtual std::string DayDate(int day) = 0;
  /// Whether the picture and the table show the plan the settings make.
  virtual bool PlanShownIsCurrent() = 0;
  /// Which of the channel's controls are open (every control of a group
  /// open; a group partly open fails the test), and the depression list's
  /// choice, read back from its words.
  virtual editing::ChannelApplies ControlsOpen(int channel) = 0;
};

/// Makes the dialog of this test program, with `dialogs` answering its boxes.
/// Defined once in each program that runs the behaviour tests.
std::unique_ptr<EditorDriver> MakeEditorDriver(FakeEditorDialogs& dialogs);

}  // namespace l5::test

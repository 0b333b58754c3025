// The behaviour tests' driver for the editor alone: a fake screen keeps what
// a dialog's controls would show, and the driver works the editor as the
// dialog's events would.
#include "editing/day_rows.h"
#include "editing/night_rule_texts.h"
#include "editing/number_fields.h"
#include "editing/typed_number.h"
#include "tests/editing/editor_driver.h"

#include <array>
#include <memory>

namespace l5::test {
namespace {

using planning::PlanSettings;

class FakeEditorScreen : public editing::EditorScreen {
 public:
  std::string flashPath;
  std::string latitudeText;
  bool latitudeWrong = false;
  std::array<std::string, kChannels> onOffsetTexts;  // a box for each channel
  std::string offsetText;
  std::string placeText;
  std::vector<std::string> offers;
  bool offersOpen = false;
  std::vector<editing::ZoneChoice> zones;
  editing::EditorState state;
  editing::WhatApplies applies;
  std::string status;
  bool rebuildWaits = false;
  // The night rules' checks and the holiday list, as the settings were shown.
  std::array<planning::Weekdays, kChannels> nights{};
  std::array<planning::Weekdays, kChannels> days{};
  std::array<bool, kChannels> onHolidays{};
  bool russia = false;
  std::vector<std::string> holidays;
  // The table's plan.
  int tableYear = 0;
  planning::Holidays tableHolidays;

  std::string FlashPath() const override { return flashPath; }
  void SetFlashPath(const std::string& path) override { flashPath = path; }
  void ShowWhatApplies(const editing::WhatApplies& shown, const PlanSettings& settings) override {
    applies = shown;
    for (int c = 0; c < kChannels; ++c) {
      if (shown.channels[c].everyDay) onHolidays[c] = true;
    }
    // A closed box shows its setting again.
    if (!shown.editing && latitudeWrong) ShowLatitude(settings.latitude);
    for (int c = 0; c < kChannels; ++c) {
      if (!shown.channels[c].dusk) ShowOnOffset(c, settings);
    }
  }
  void ShowSettings(const PlanSettings& settings) override {
    ShowLatitude(settings.latitude);
    offsetText = editing::UtcOffsetText(planning::StandardOffset(settings.zone, settings.year));
    placeText = settings.place;
    for (int c = 0; c < kChannels; ++c) {
      const planning::ChannelSettings& channel = settings.channels[c];
      nights[c] = channel.cutOff.value_or(planning::NightCutOff{}).nights;
      days[c] = channel.days.value_or(planning::WorkingDays{}).weekdays;
      onHolidays[c] = channel.days.value_or(planning::WorkingDays{}).holidays;
      ShowOnOffset(c, settings);
    }
    ShowHolidays(settings.holidays);
  }
  void ShowHolidays(const planning::Holidays& shown) {
    russia = shown.russia;
    holidays.clear();
    for (const planning::HolidayDate& date : shown.dates) {
      holidays.push_back(editing::HolidayText(date));
    }
  }
  void ShowUtcOffset(int minutes) override { offsetText = editing::UtcOffsetText(minutes); }
  void ShowPlaceText(const std::string& text) override { placeText = text; }
  void ShowPlaceOffers(const std::vector<std::string>& labels, bool open) override {
    offers = labels;
    offersOpen = open && !labels.empty();
  }
  void ShowZones(const std::vector<editing::ZoneChoice>& list) override { zones = list; }
  void ShowState(const editing::EditorState& shown) override {
    state = shown;
    status = shown.status;
  }
  void ShowStatus(const std::string& text) override { status = text; }
  void ShowPlan(const TYearPlan&, const PlanSettings& settings) override {
    tableYear = settings.year;
    tableHolidays = settings.holidays;
  }
  void RebuildWaits() override { rebuildWaits = true; }

 private:
  void ShowLatitude(double value) {
    latitudeText = editing::NumberText(value, 6) + "°";
    latitudeWrong = false;
  }
  void ShowOnOffset(int channel, const PlanSettings& settings) {
    onOffsetTexts[channel] = editing::NumberText(settings.channels[channel].onOffsetMinutes, 0);
  }
};

class FakeEditorDriver : public EditorDriver {
 public:
  explicit FakeEditorDriver(FakeEditorDialogs& dialogs) : editor_(screen_, dialogs) {
    editor_.Start();
  }

  editing::PlanEditor& Editor() override { return editor_; }
  void SetToday(const planning::PlanDate& today) override { today_ = today; }
  void TypeFlashPath(const std::string& path) override { screen_.flashPath = path; }
  std::string FlashPath() override { return screen_.flashPath; }

  void ClickNewPlan() override { editor_.NewPlan(today_); }
  void ClickEditPlan() override { editor_.EditPlan(); }
  void ClickWritePlan() override { editor_.Write(); }
  bool ClickOk() override { return editor_.MayAccept(); }
  bool ClickCancel() override { return editor_.MayReject(); }

  void SetYear(int year) override {
    editor_.Change([year](PlanSettings& s) { s.year = year; });
  }
  void TypeLatitude(const std::string& text) override {
    screen_.latitudeText = text;
    editor_.TypeNumber(editing::NumberField::Latitude, 0, text);
    screen_.latitudeWrong = editor_.WrongNumber(editing::NumberField::Latitude).has_value();
  }
  void TypeOnOffset(int channel, const std::string& text) override {
    screen_.onOffsetTexts[channel] = text;
    editor_.TypeNumber(editing::NumberField::OnOffset, channel, text);
  }
  void SetMode(int channel, planning::ChannelMode mode) override { editor_.SetMode(channel, mode); }
  void ChooseDepression(int channel, editing::DepressionChoice choice) override {
    editor_.ChooseDepression(channel, choice, editor_.Settings().channels[channel].depression);
  }
  void AddException(int channel, const planning::PlanDate& from,
                    const planning::PlanDate& to) override {
    if (!editor_.AddException(channel)) return;
    const auto& exceptions = editor_.Settings().channels[channel].exceptions;
    planning::DateException added = exceptions.back();
    added.from = from;
    added.to = to;
    editor_.ChangeException(channel, exceptions.size() - 1, added);
  }
  void ChooseZone(const std::string& name) override { editor_.ChooseZone(name); }
  void ChooseRule(planning::DaylightSaving rule) override { editor_.ChooseDaylightSaving(rule); }
  void TypePlace(const std::string& text) override {
    screen_.placeText = text;
    editor_.OfferPlaces(text);
  }
  void PickPlace(const std::string& label) override {
    screen_.offersOpen = false;
    editor_.PickOffer(label);
  }
  void EnterPlace() override {
    screen_.offersOpen = false;
    editor_.PlaceEntered(screen_.placeText);
  }
  void LeavePlace() override { editor_.PlaceLeft(screen_.placeText); }
  void TickCutOff(int channel, bool on) override {
    const PlanSettings& s = editor_.Settings();
    const planning::NightCutOff cut = s.channels[channel].cutOff.value_or(planning::NightCutOff{});
    editor_.SetCutOff(channel, on, cut.fromMinute, cut.toMinute);
  }
  void TickCutOffNight(int channel, int dayOfWeek, bool on) override {
    Tick(screen_.nights[channel], dayOfWeek, on);
    editor_.SetCutOffNight(channel, dayOfWeek, on);
  }
  void TickWorkingDay(int channel, int dayOfWeek, bool on) override {
    Tick(screen_.days[channel], dayOfWeek, on);
    editor_.SetWorkingDay(channel, dayOfWeek, on);
  }
  void TickWorksOnHolidays(int channel, bool on) override {
    screen_.onHolidays[channel] = on;
    editor_.SetWorksOnHolidays(channel, on);
  }
  void TickRussianHolidays(bool on) override {
    screen_.russia = on;
    editor_.SetRussianHolidays(on);
  }
  void AddHoliday(const std::string& typed) override {
    // The list shows the holidays again after the change, as a dialog does.
    if (editor_.AddHoliday(typed)) screen_.ShowHolidays(editor_.Settings().holidays);
  }
  void RemoveHoliday(int index) override {
    editor_.RemoveHoliday(static_cast<std::size_t>(index));
    screen_.ShowHolidays(editor_.Settings().holidays);
  }
  void Pause() override {
    if (!screen_.rebuildWaits) return;
    screen_.rebuildWaits = false;
    editor_.RebuildNow();
  }

  std::string Status() override { return screen_.status; }
  bool SettingsOpen() override { return screen_.state.editing; }
  std::string YearNote() override { return screen_.state.yearNote; }
  std::string ClockChanges() override { return screen_.state.clockChanges; }
  std::string PlaceText() override { return screen_.placeText; }
  std::vector<std::string> PlaceOffers() override { return screen_.offers; }
  std::vector<std::string> ZoneItems() override {
    std::vector<std::string> labels;
    for (const editing::ZoneChoice& zone : screen_.zones) labels.push_back(zone.label);
    return labels;
  }
  std::string ZoneChosen() override {
    const int index = screen_.state.zoneIndex;
    return index >= 0 && index < static_cast<int>(screen_.zones.size()) ? screen_.zones[index].label
                                                                        : std::string();
  }
  std::string UtcOffsetText() override { return screen_.offsetText; }
  std::string OnOffsetText(int channel) override { return screen_.onOffsetTexts[channel]; }
  planning::Weekdays CutOffNightsTicked(int channel) override { return screen_.nights[channel]; }
  planning::Weekdays WorkingDaysTicked(int channel) override { return screen_.days[channel]; }
  bool WorksOnHolidaysTicked(int channel) override { return screen_.onHolidays[channel]; }
  bool RussianHolidaysTicked() override { return screen_.russia; }
  std::vector<std::string> HolidayItems() override { return screen_.holidays; }
  std::string DayDate(int day) override {
    return editing::DayDateText(screen_.tableYear, static_cast<std::size_t>(day),
                                screen_.tableHolidays);
  }
  bool PlanShownIsCurrent() override { return screen_.state.planCurrent; }
  editing::ChannelApplies ControlsOpen(int channel) override {
    return screen_.applies.channels[channel];
  }

 private:
  static void Tick(planning::Weekdays& set, int dayOfWeek, bool on) {
    set = static_cast<planning::Weekdays>(on ? set | planning::WeekdayBit(dayOfWeek)
                                             : set & ~planning::WeekdayBit(dayOfWeek));
  }

 private:
  FakeEditorScreen screen_;
  editing::PlanEditor editor_;
  planning::PlanDate today_{2027, 6, 15};
};

}  // namespace

std::unique_ptr<EditorDriver> MakeEditorDriver(FakeEditorDialogs& dialogs) {
  return std::make_unique<FakeEditorDriver>(dialogs);
}

}  // namespace l5::test

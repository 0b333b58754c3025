#include "editor-win32/channel_tab.h"

#include "editing/choice_words.h"
#include "editing/night_rule_texts.h"
#include "editor-win32/number_boxes.h"
#include "win32/dpi.h"
#include "win32/wide.h"

#include <algorithm>
#include <vector>

namespace l5::stand_in {
namespace {

using planning::PlanSettings;
using win32::CheckBox;
using win32::ComboBox;
using win32::DateTimePicker;
using win32::ListView;
using win32::Widen;

// The weekdays' checks, Monday first.
constexpr int kNightChecks[] = {IDC_CUT_OFF_NIGHT_1, IDC_CUT_OFF_NIGHT_2, IDC_CUT_OFF_NIGHT_3,
                                IDC_CUT_OFF_NIGHT_4, IDC_CUT_OFF_NIGHT_5, IDC_CUT_OFF_NIGHT_6,
                                IDC_CUT_OFF_NIGHT_7};
constexpr int kDayChecks[] = {IDC_WORK_DAY_1, IDC_WORK_DAY_2, IDC_WORK_DAY_3, IDC_WORK_DAY_4,
                              IDC_WORK_DAY_5, IDC_WORK_DAY_6, IDC_WORK_DAY_7};

SYSTEMTIME TimeOfMinute(int minute) {
  minute = std::clamp(minute, 0, 24 * 60 - 1);
  SYSTEMTIME time{};
  GetLocalTime(&time);  // a valid date; only the time of day is shown
  time.wHour = static_cast<WORD>(minute / 60);
  time.wMinute = static_cast<WORD>(minute % 60);
  time.wSecond = 0;
  time.wMilliseconds = 0;
  return time;
}

int MinuteOf(const DateTimePicker& picker) {
  const std::optional<SYSTEMTIME> time = picker.Value();
  return time ? time->wHour * 60 + time->wMinute : 0;
}

SYSTEMTIME DayOf(const planning::PlanDate& date) {
  SYSTEMTIME day{};
  day.wYear = static_cast<WORD>(date.year);
  day.wMonth = static_cast<WORD>(date.month);
  day.wDay = static_cast<WORD>(date.day);
  return day;
}

planning::PlanDate DateIn(const DateTimePicker& picker) {
  const SYSTEMTIME day = picker.Value().value_or(SYSTEMTIME{});
  return {day.wYear, day.wMonth, day.wDay};
}

}  // namespace

ChannelTab::ChannelTab(Host host, const NumberBoxes& numbers) : host_(host), numbers_(numbers) {
  win32::Dialog& dialog = host_.dialog;
  editing::PlanEditor& editor = host_.editor;
  dialog.OnCommand(IDC_MODE, [this, &editor](int code) {
    if (code != CBN_SELCHANGE || host_.filling.Active()) return;
    const int index = host_.Get<ComboBox>(IDC_MODE).Selected();
    if (index >= 0 && static_cast<std::size_t>(index) < editing::kModeWords.size()) {
      editor.SetMode(channel_, editing::kModeWords[static_cast<std::size_t>(index)].value);
    }
  });
  dialog.OnCommand(IDC_DEPRESSION, [this, &editor](int code) {
    if (code != CBN_SELCHANGE || host_.filling.Active()) return;
    const int index = host_.Get<ComboBox>(IDC_DEPRESSION).Selected();
    if (index < 0 || static_cast<std::size_t>(index) >= editing::kDepressionWords.size()) return;
    editor.ChooseDepression(channel_,
                            editing::kDepressionWords[static_cast<std::size_t>(index)].value,
                            editor.Settings().channels[channel_].depression);
  });
  dialog.OnCommand(IDC_CUT_OFF, [this](int code) {
    if (code == BN_CLICKED && !host_.filling.Active()) TimeEdited(IDC_CUT_OFF);
  });
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF, IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO}) {
    dialog.OnNotify(id, DTN_DATETIMECHANGE, [this, id](NMHDR&) {
      if (!host_.filling.Active()) TimeEdited(id);
      return LRESULT{0};
    });
  }
  for (int i = 0; i < editing::kWeekdayChecks; ++i) {
    dialog.OnCommand(kNightChecks[i], [this, &editor, i](int code) {
      if (code != BN_CLICKED || host_.filling.Active()) return;
      editor.SetCutOffNight(channel_, editing::DayOfCheck(i),
                            host_.Get<CheckBox>(kNightChecks[i]).Checked());
    });
    dialog.OnCommand(kDayChecks[i], [this, &editor, i](int code) {
      if (code != BN_CLICKED || host_.filling.Active()) return;
      editor.SetWorkingDay(channel_, editing::DayOfCheck(i),
                           host_.Get<CheckBox>(kDayChecks[i]).Checked());
    });
  }
  dialog.OnCommand(IDC_WORKS_ON_HOLIDAYS, [this, &editor](int code) {
    if (code != BN_CLICKED || host_.filling.Active()) return;
    editor.SetWorksOnHolidays(channel_, host_.Get<CheckBox>(IDC_WORKS_ON_HOLIDAYS).Checked());
  });
  dialog.OnCommand(IDC_ADD_EXCEPTION, [this, &editor](int) {
    if (!editor.AddException(channel_)) return;
    ShowExceptions();
    // The new row is chosen, for its dates to be set below the list.
    const auto list = host_.Get<ListView>(IDC_EXCEPTIONS);
    list.Select(list.Count() - 1);
    ExceptionChosen();
  });
  dialog.OnNotify(IDC_EXCEPTIONS, LVN_ITEMCHANGED, [this](NMHDR& header) {
    const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) && !host_.filling.Active()) ExceptionChosen();
    return LRESULT{0};
  });
  for (const int id : {IDC_EXCEPTION_FROM, IDC_EXCEPTION_TO}) {
    dialog.OnNotify(id, DTN_DATETIMECHANGE, [this](NMHDR&) {
      if (!host_.filling.Active()) ExceptionEdited();
      return LRESULT{0};
    });
  }
  dialog.OnCommand(IDC_EXCEPTION_ON, [this](int code) {
    if (code == BN_CLICKED && !host_.filling.Active()) ExceptionEdited();
  });
  dialog.OnCommand(IDC_REMOVE_EXCEPTION, [this, &editor](int) {
    const int row = host_.Get<ListView>(IDC_EXCEPTIONS).Selected();
    if (row < 0) return;
    editor.RemoveException(channel_, static_cast<std::size_t>(row));
    ShowExceptions();
  });
}

void ChannelTab::Initialise() {
  // The lists' items in the editor's order: an item's place gives its value.
  const auto mode = host_.Get<ComboBox>(IDC_MODE);
  for (const auto& words : editing::kModeWords) mode.Add(Widen(std::string(words.words)));
  const auto depression = host_.Get<ComboBox>(IDC_DEPRESSION);
  for (const auto& words : editing::kDepressionWords) {
    depression.Add(Widen(std::string(words.words)));
  }
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF, IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO}) {
    host_.Get<DateTimePicker>(id).SetFormat(L"HH':'mm");
  }
  const auto tabs = host_.Get<win32::TabControl>(IDC_CHANNEL_TABS);
  static const wchar_t* const kTitles[] = {L"Канал &1", L"Канал &2", L"Канал &3"};
  for (int c = 0; c < kChannels; ++c) tabs.Add(c, kTitles[c]);
  AdoptControls();
  const auto exceptions = host_.Get<ListView>(IDC_EXCEPTIONS);
  exceptions.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  // The columns fit the list's width even with its vertical scroll bar: a
  // horizontal one would take the little height the list has for its rows.
  RECT place{};
  GetClientRect(exceptions.Handle(), &place);
  // The padding round a cell's text and beside the check box, at the
  // screen's density.
  const win32::DpiScale scale(win32::WindowDpi(exceptions.Handle()));
  const int dateColumn = exceptions.TextWidth(L"00.00.0000") + scale(16);
  const int checkWidth = GetSystemMetrics(SM_CXSMICON) + scale(4);
  exceptions.AddColumn(0, L"С", checkWidth + dateColumn);
  exceptions.AddColumn(1, L"По", dateColumn);
  exceptions.AddColumn(2, L"Весь день: включён/выключен",
                       place.right - checkWidth - 2 * dateColumn - GetSystemMetrics(SM_CXVSCROLL));
}

// The channel tabs hold the channel's controls as their own children: so
// they are drawn over the tabs' page, and Tab goes from the tabs into them
// (the tab control is a control parent). What the controls tell their
// parent goes on to the dialog.
void ChannelTab::AdoptControls() {
  const HWND dialog = host_.dialog.Handle();
  const HWND tabs = host_.Control(IDC_CHANNEL_TABS);
  RECT page{};
  GetWindowRect(tabs, &page);
  std::vector<HWND> inside;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    if (child != tabs && place.left >= page.left && place.right <= page.right &&
        place.top >= page.top && place.bottom <= page.bottom) {
      inside.push_back(child);
    }
  }
  // In the template's order, which is the order Tab takes them in.
  for (const HWND child : inside) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
    SetParent(child, tabs);
    SetWindowPos(child, HWND_BOTTOM, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SetWindowLongPtrW(tabs, GWL_EXSTYLE, GetWindowLongPtrW(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  for (const UINT message : {WM_COMMAND, WM_NOTIFY, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN,
                             WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX}) {
    tabs_.On(message, [dialog, message](WPARAM wParam, LPARAM lParam) {
      return SendMessageW(dialog, message, wParam, lParam);
    });
  }
  tabs_.Attach(tabs);
}

void ChannelTab::Show(const PlanSettings& settings) {
  const auto filling = host_.filling.Hold();
  const planning::ChannelSettings& channel = settings.channels[channel_];
  host_.Get<ComboBox>(IDC_MODE).Select(editing::PlaceOf(editing::kModeWords, channel.mode));
  numbers_.Show(settings, true);
  host_.Get<ComboBox>(IDC_DEPRESSION)
      .Select(editing::PlaceOf(editing::kDepressionWords, editing::ChoiceFor(channel.depression)));
  host_.Get<DateTimePicker>(IDC_FIXED_ON).SetValue(TimeOfMinute(channel.fixedOnMinute));
  host_.Get<DateTimePicker>(IDC_FIXED_OFF).SetValue(TimeOfMinute(channel.fixedOffMinute));
  host_.Get<CheckBox>(IDC_CUT_OFF).SetChecked(channel.cutOff.has_value());
  const planning::NightCutOff cut = channel.cutOff.value_or(planning::NightCutOff{60, 300});
  host_.Get<DateTimePicker>(IDC_CUT_OFF_FROM).SetValue(TimeOfMinute(cut.fromMinute));
  host_.Get<DateTimePicker>(IDC_CUT_OFF_TO).SetValue(TimeOfMinute(cut.toMinute));
  const planning::WorkingDays days = channel.days.value_or(planning::WorkingDays{});
  for (int i = 0; i < editing::kWeekdayChecks; ++i) {
    host_.Get<CheckBox>(kNightChecks[i])
        .SetChecked(planning::Has(cut.nights, editing::DayOfCheck(i)));
    host_.Get<CheckBox>(kDayChecks[i])
        .SetChecked(planning::Has(days.weekdays, editing::DayOfCheck(i)));
  }
  host_.Get<CheckBox>(IDC_WORKS_ON_HOLIDAYS).SetChecked(days.holidays);
  ShowExceptions();
}

void ChannelTab::ShowWhatApplies(const editing::WhatApplies& applies) const {
  // What applies to the channel's settings is open; the rest is shown greyed.
  const editing::ChannelApplies& open = applies.channels[channel_];
  const auto enable = [this](int id, bool on) { host_.Get(id).Enable(on); };
  enable(IDC_MODE, open.mode);
  for (const int id : {IDC_ON_OFFSET, IDC_OFF_OFFSET, IDC_DEPRESSION}) enable(id, open.dusk);
  enable(IDC_DEPRESSION_VALUE, open.depressionValue);
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF}) enable(id, open.fixedTimes);
  enable(IDC_CUT_OFF, open.cutOff);
  for (const int id : {IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO}) enable(id, open.cutOffTimes);
  for (const int id : kNightChecks) enable(id, open.cutOffNights);
  for (const int id : kDayChecks) enable(id, open.workingDays);
  enable(IDC_WORKS_ON_HOLIDAYS, open.worksOnHolidays);
  for (const int id : {IDC_EXCEPTIONS, IDC_ADD_EXCEPTION, IDC_REMOVE_EXCEPTION}) {
    enable(id, open.exceptions);
  }
  const auto filling = host_.filling.Hold();
  if (open.everyDay) host_.Get<CheckBox>(IDC_WORKS_ON_HOLIDAYS).SetChecked(true);
  host_.Get<ComboBox>(IDC_DEPRESSION)
      .Select(editing::PlaceOf(editing::kDepressionWords, open.depression));
}

void ChannelTab::ShowExceptions() {
  {
    const auto filling = host_.filling.Hold();
    const auto list = host_.Get<ListView>(IDC_EXCEPTIONS);
    const int chosen = list.Selected();
    list.Clear();
    const auto& exceptions = host_.editor.Settings().channels[channel_].exceptions;
    for (const planning::DateException& exception : exceptions) {
      list.AddRow({Widen(planning::FormatDate(exception.from)),
                   Widen(planning::FormatDate(exception.to)),
                   Widen(std::string(editing::WordsOf(editing::kExceptionWords, exception.on)))});
    }
    if (chosen >= 0 && chosen < static_cast<int>(exceptions.size())) list.Select(chosen);
  }
  ExceptionChosen();
}

void ChannelTab::ExceptionChosen() {
  const int row = host_.Get<ListView>(IDC_EXCEPTIONS).Selected();
  const auto& exceptions = host_.editor.Settings().channels[channel_].exceptions;
  const bool any = host_.editor.Editing() && row >= 0 && row < static_cast<int>(exceptions.size());
  for (const int id : {IDC_EXCEPTION_FROM, IDC_EXCEPTION_TO, IDC_EXCEPTION_ON}) {
    host_.Get(id).Enable(any);
  }
  if (!any) return;
  const auto filling = host_.filling.Hold();
  const planning::DateException& exception = exceptions[static_cast<std::size_t>(row)];
  host_.Get<DateTimePicker>(IDC_EXCEPTION_FROM).SetValue(DayOf(exception.from));
  host_.Get<DateTimePicker>(IDC_EXCEPTION_TO).SetValue(DayOf(exception.to));
  host_.Get<CheckBox>(IDC_EXCEPTION_ON).SetChecked(exception.on);
}

void ChannelTab::ExceptionEdited() {
  const int row = host_.Get<ListView>(IDC_EXCEPTIONS).Selected();
  if (row < 0) return;
  const planning::DateException edited{DateIn(host_.Get<DateTimePicker>(IDC_EXCEPTION_FROM)),
                                       DateIn(host_.Get<DateTimePicker>(IDC_EXCEPTION_TO)),
                                       host_.Get<CheckBox>(IDC_EXCEPTION_ON).Checked()};
  host_.editor.ChangeException(channel_, static_cast<std::size_t>(row), edited);
  ShowExceptions();
}

void ChannelTab::TimeEdited(int id) {
  const int c = channel_;
  if (id == IDC_FIXED_ON || id == IDC_FIXED_OFF) {
    host_.editor.SetFixedTimes(c, MinuteOf(host_.Get<DateTimePicker>(IDC_FIXED_ON)),
                               MinuteOf(host_.Get<DateTimePicker>(IDC_FIXED_OFF)));
    return;
  }
  // The nights the cut-off holds in stay as they were.
  host_.editor.SetCutOff(c, host_.Get<CheckBox>(IDC_CUT_OFF).Checked(),
                         MinuteOf(host_.Get<DateTimePicker>(IDC_CUT_OFF_FROM)),
                         MinuteOf(host_.Get<DateTimePicker>(IDC_CUT_OFF_TO)));
}

}  // namespace l5::stand_in

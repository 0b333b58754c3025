#include "editing/plan_editor.h"

#include "conversion/cp1251.h"
#include "conversion/file_io.h"
#include "conversion/plan_file.h"
#include "editing/date_text.h"
#include "editing/error_text.h"
#include "editing/hours_text.h"
#include "editing/night_rule_texts.h"
#include "editing/place_search.h"
#include "editing/problem_text.h"
#include "editing/trimmed.h"
#include "editing/typed_number.h"
#include "planning/day_csv.h"
#include "planning/day_table.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/sun_times.h"
#include "planning/time_zone.h"
#include "planning/year_builder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <tuple>
#include <utility>

namespace l5::editing {
namespace {

using planning::DaylightSaving;
using planning::PlanSettings;

// Whether anything is at `path`, a folder too (following links).
bool SomethingAt(const std::string& path) {
  std::error_code failed;
  return std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())),
                                 failed);
}

std::string Degrees(double value) { return NumberText(value, 6) + "°"; }

std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\");
#else
  const std::size_t slash = path.find_last_of('/');
#endif
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ZoneText(const planning::TimeZone& zone, int year) {
  if (!zone.name.empty()) {
    return zone.name + " — " + ShortOffset(planning::StandardOffset(zone, year));
  }
  return UtcOffsetText(zone.utcOffsetMinutes) + ", летнее время: " +
         (zone.daylightSaving == DaylightSaving::European ? "европейское" : "нет");
}

}  // namespace

PlanEditor::PlanEditor(EditorScreen& screen, EditorDialogs& dialogs)
    : screen_(screen), dialogs_(dialogs) {
  for (int c = 0; c < kChannels; ++c) depressions_[c] = ChoiceFor(settings_.channels[c].depression);
}

void PlanEditor::Start() {
  ShowSettings();
  ShowState();
}

void PlanEditor::Guarded(const std::function<void()>& handler) noexcept {
  std::string failure;
  try {
    handler();
    return;
  } catch (...) {
    try {
      failure = CurrentErrorText();
    } catch (...) {
      // No memory even for the text: the box says what it can.
    }
  }
  try {
    dialogs_.Tell(Notice::Critical, "Ошибка в редакторе плана.\n\n" + failure);
  } catch (...) {
    // Nothing more can be shown; the dialog goes on as the handler left it.
  }
}

void PlanEditor::NewPlan(const planning::PlanDate& today) {
  Guarded([&] {
    RebuildNow();
    if (!MayDiscard("Изменения плана не записаны. Начать новый план без них?")) return;
    const int year = planning::NewPlanYear(today);
    if (year != today.year) {
      comingYear_ = year;
    } else {
      comingYear_.reset();
    }
    StartEditing(planning::DefaultSettings(year), true);
  });
}

void PlanEditor::EditPlan() {
  Guarded([&] {
    RebuildNow();
    const std::string flash = screen_.FlashPath();
    if (flash.empty()) {
      dialogs_.Tell(Notice::Information,
                    "Укажите flash-файл, план которого нужно изменить, или создайте новый план.");
      return;
    }
    const std::string settingsPath = planning::SettingsPathFor(flash);
    if (!SomethingAt(settingsPath)) {
      dialogs_.Tell(Notice::Information,
                    "Рядом с flash-файлом «" + flash + "» нет файла параметров плана «" +
                        FileNameOf(settingsPath) +
                        "»: файл записан не этим редактором, или параметры удалены. Создайте "
                        "новый план.");
      return;
    }
    PlanSettings loaded;
    try {
      loaded = planning::LoadSettings(settingsPath);
    } catch (const planning::SettingsError& error) {
      dialogs_.Tell(Notice::Warning,
                    "Не удалось открыть параметры плана: " + SettingsErrorText(error));
      return;
    } catch (const std::exception& error) {
      dialogs_.Tell(Notice::Warning, "Не удалось открыть параметры плана.\n\n" + ErrorText(error));
      return;
    }
    if (!MayDiscard("Изменения плана не записаны. Открыть план файла без них?")) return;
    comingYear_.reset();
    StartEditing(loaded, false);
  });
}

bool PlanEditor::Write() {
  bool written = false;
  Guarded([&] {
    if (!editing_) return;
    // What is written is settings_; the status and the picture after it
    // must show the plan it made, and problem_ must know whether it made one.
    RebuildNow();
    if (const std::string wrong = NumberProblem(); !wrong.empty()) {
      dialogs_.Tell(Notice::Warning, "План нельзя записать: " + wrong + ".");
      return;
    }
    if (problem_) {
      dialogs_.Tell(Notice::Warning, "План нельзя записать: " + *problem_);
      return;
    }
    std::string path = screen_.FlashPath();
    if (path.empty()) {
      const auto chosen = dialogs_.AskFlashPath();
      if (!chosen) return;
      path = *chosen;
    }
    if (!PathFits(path)) return;
    // Somebody's plan that this one would replace for good: asked once, not
    // again for the file this dialog has just written.
    if (path != lastWritten_ && planning::MadeElsewhere(path) &&
        !dialogs_.Ask("Файл «" + path +
                      "» уже есть, и его план составлен не в этом редакторе. Заменить его "
                      "новым планом?")) {
      return;
    }
    try {
      planning::WritePlan(path, settings_);
    } catch (const planning::SettingsError& error) {
      dialogs_.Tell(Notice::Warning, "План нельзя записать: " + SettingsErrorText(error));
      return;
    } catch (const std::exception& error) {
      dialogs_.Tell(Notice::Critical, "Не удалось записать план.\n\n" + ErrorText(error));
      return;
    }
    screen_.SetFlashPath(path);
    lastWritten_ = path;
    unwritten_ = false;
    ShowState();
    written = true;
  });
  return written;
}

bool PlanEditor::MayAccept() {
  bool may = false;
  Guarded([&] {
    RebuildNow();
    // The path goes back in code page 1251; a path it cannot hold stays here.
    if (!PathFits(screen_.FlashPath())) return;
    // Leaving with the plan unwritten would lose it: write it first.
    if (editing_ && unwritten_ && !Write()) return;
    may = true;
  });
  return may;
}

bool PlanEditor::MayReject() {
  bool may = false;
  Guarded([&] {
    // The question is asked over the plan as it now stands.
    RebuildNow();
    may = MayDiscard("Изменения плана не записаны. Закрыть редактор без них?");
  });
  return may;
}

void PlanEditor::StartEditing(const PlanSettings& settings, bool unwritten) {
  settings_ = settings;
  editing_ = true;
  unwritten_ = unwritten;
  lastWritten_.clear();
  for (int c = 0; c < kChannels; ++c) depressions_[c] = ChoiceFor(settings_.channels[c].depression);
  ShowSettings();
  Rebuild();
}

void PlanEditor::ShowSettings() {
  wrong_.Clear();
  screen_.ShowSettings(settings_);
}

void PlanEditor::CheckSettings() {
  problem_.reset();
  if (const auto problem = planning::ProblemIn(settings_)) problem_ = ProblemText(*problem);
}

void PlanEditor::Change(const std::function<void(PlanSettings&)>& edit) {
  if (!editing_) return;
  Guarded([&] {
    edit(settings_);
    unwritten_ = true;
    // Checking the settings is cheap and says at once what is wrong; the
    // year waits until the typing pauses, each edit putting it off again.
    CheckSettings();
    ShowState();
    rebuildPending_ = true;
    screen_.RebuildWaits();
  });
}

void PlanEditor::TypeNumber(NumberField field, int channel, const std::string& text) {
  if (!editing_) return;
  const TypedNumber number = wrong_.Type(field, channel, text);
  if (!number.Ok()) {
    Guarded([&] { ShowState(); });
    return;
  }
  Change([&](PlanSettings& s) { SetField(field, channel, s, number.value); });
}

void PlanEditor::ChooseDaylightSaving(DaylightSaving rule) {
  Change([rule](PlanSettings& s) {
    s.zone = planning::TimeZone(planning::StandardOffset(s.zone, s.year), rule);
  });
}

void PlanEditor::ChooseZone(const std::string& name) {
  if (!editing_) return;
  Change([&name](PlanSettings& s) {
    if (name.empty()) {
      // From a named zone to its standard offset, without clock changes:
      // the user chooses the rule next.
      s.zone = planning::TimeZone(planning::StandardOffset(s.zone, s.year), DaylightSaving::None);
    } else {
      s.zone = planning::NamedZone(name);
    }
  });
  Guarded([&] {
    wrong_.Forget(NumberField::UtcOffset);
    screen_.ShowUtcOffset(planning::StandardOffset(settings_.zone, settings_.year));
  });
}

void PlanEditor::ChooseDepression(int channel, DepressionChoice choice, double custom) {
  if (!editing_) return;
  depressions_[channel] = choice;
  Change([channel, choice, custom](PlanSettings& s) {
    s.channels[channel].depression =
        choice == DepressionChoice::Standard ? planning::kStandardDepression
        : choice == DepressionChoice::Civil  ? planning::kCivilDepression
                                             : custom;
  });
}

void PlanEditor::SetMode(int channel, planning::ChannelMode mode) {
  Change([channel, mode](PlanSettings& s) { s.channels[channel].mode = mode; });
}

void PlanEditor::SetFixedTimes(int channel, int onMinute, int offMinute) {
  Change([=](PlanSettings& s) {
    s.channels[channel].fixedOnMinute = onMinute;
    s.channels[channel].fixedOffMinute = offMinute;
  });
}

WhatApplies PlanEditor::Applies() const {
  WhatApplies applies;
  applies.editing = editing_;
  for (int c = 0; c < kChannels; ++c) {
    applies.channels[c] = ChannelAppliesTo(editing_, settings_.channels[c], depressions_[c]);
  }
  return applies;
}

bool PlanEditor::AddException(int channel) {
  if (!editing_) return false;
  const planning::PlanDate first{settings_.year, 1, 1};
  const planning::DateException added{first, first, true};
  Change([channel, added](PlanSettings& s) { s.channels[channel].exceptions.push_back(added); });
  return true;
}

void PlanEditor::ChangeException(int channel, std::size_t index,
                                 const planning::DateException& exception) {
  if (index >= settings_.channels[channel].exceptions.size()) return;
  Change([=](PlanSettings& s) { s.channels[channel].exceptions[index] = exception; });
}

void PlanEditor::RemoveException(int channel, std::size_t index) {
  if (index >= settings_.channels[channel].exceptions.size()) return;
  Change([=](PlanSettings& s) {
    auto& list = s.channels[channel].exceptions;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  });
}

void PlanEditor::SetCutOff(int channel, bool on, int fromMinute, int toMinute) {
  Change([=](PlanSettings& s) {
    std::optional<planning::NightCutOff>& cut = s.channels[channel].cutOff;
    if (!on) {
      cut.reset();
      return;
    }
    const planning::Weekdays nights = cut ? cut->nights : planning::kEveryWeekday;
    cut = planning::NightCutOff{fromMinute, toMinute, nights};
  });
}

void PlanEditor::SetCutOffNight(int channel, int dayOfWeek, bool on) {
  if (!settings_.channels[channel].cutOff) return;
  Change([=](PlanSettings& s) {
    planning::Weekdays& nights = s.channels[channel].cutOff->nights;
    nights = static_cast<planning::Weekdays>(on ? nights | planning::WeekdayBit(dayOfWeek)
                                                : nights & ~planning::WeekdayBit(dayOfWeek));
  });
}

void PlanEditor::SetWorkingDay(int channel, int dayOfWeek, bool on) {
  Change([=](PlanSettings& s) {
    std::optional<planning::WorkingDays>& days = s.channels[channel].days;
    planning::WorkingDays set = days.value_or(planning::WorkingDays{});
    set.weekdays =
        static_cast<planning::Weekdays>(on ? set.weekdays | planning::WeekdayBit(dayOfWeek)
                                           : set.weekdays & ~planning::WeekdayBit(dayOfWeek));
    // Every weekday takes in the holidays too: that is every day.
    if (set.weekdays == planning::kEveryWeekday) {
      days.reset();
    } else {
      days = set;
    }
  });
}

void PlanEditor::SetWorksOnHolidays(int channel, bool on) {
  if (!settings_.channels[channel].days) return;
  Change([=](PlanSettings& s) { s.channels[channel].days->holidays = on; });
}

void PlanEditor::SetRussianHolidays(bool on) {
  Change([on](PlanSettings& s) { s.holidays.russia = on; });
}

bool PlanEditor::AddHoliday(const std::string& typed) {
  bool added = false;
  Guarded([&] {
    if (!editing_) return;
    const std::optional<planning::HolidayDate> date = ReadHolidayText(typed);
    if (!date) {
      dialogs_.Tell(Notice::Information, "«" + Trimmed(typed) +
                                             "» — не дата праздника. Введите день и месяц, "
                                             "ДД.ММ, чтобы праздник был каждый год, или "
                                             "ДД.ММ.ГГГГ для одного дня.");
      return;
    }
    added = true;
    const auto& dates = settings_.holidays.dates;
    if (std::find(dates.begin(), dates.end(), *date) != dates.end()) return;
    // Every year's first, then single days, each by its date.
    auto key = [](const planning::HolidayDate& d) {
      return std::tuple(d.year.has_value(), d.year.value_or(0), d.month, d.day);
    };
    Change([&](PlanSettings& s) {
      auto& list = s.holidays.dates;
      list.insert(std::find_if(list.begin(), list.end(),
                               [&](const planning::HolidayDate& d) { return key(*date) < key(d); }),
                  *date);
    });
  });
  return added;
}

void PlanEditor::RemoveHoliday(std::size_t index) {
  if (index >= settings_.holidays.dates.size()) return;
  Change([index](PlanSettings& s) {
    s.holidays.dates.erase(s.holidays.dates.begin() + static_cast<std::ptrdiff_t>(index));
  });
}

void PlanEditor::RebuildNow() {
  if (rebuildPending_) Rebuild();
}

void PlanEditor::Rebuild() {
  rebuildPending_ = false;
  CheckSettings();
  if (!problem_) {
    try {
      plan_ = planning::BuildYearPlan(settings_);
      screen_.ShowPlan(plan_, settings_);
    } catch (const std::exception&) {
      problem_ = "план не удалось построить";
    }
  }
  ShowState();
}

int PlanEditor::ZoneIndex() {
  if (zones_.empty() || zonesYear_ != settings_.year) {
    zones_ = ZoneChoices(settings_.year);
    zonesYear_ = settings_.year;
    screen_.ShowZones(zones_);
  }
  const planning::TimeZone& zone = settings_.zone;
  if (zone.name.empty()) return 0;
  for (std::size_t i = 1; i < zones_.size(); ++i) {
    if (zones_[i].name == zone.name) return static_cast<int>(i);
  }
  // A name this build does not know (the plan's problem says so) still shows.
  zones_.push_back({zone.name, zone.name});
  screen_.ShowZones(zones_);
  return static_cast<int>(zones_.size()) - 1;
}

std::string PlanEditor::ClockChangesText() const {
  const int year = settings_.year;
  std::vector<std::string> changes;
  for (const planning::ClockChange& change : planning::ClockChangesIn(settings_.zone, year)) {
    changes.push_back(DateText(change.date) + " (день " + std::to_string(change.day) + ")");
  }
  if (changes.empty()) {
    return "Часы не переводятся: весь год " +
           UtcOffsetText(planning::StandardOffset(settings_.zone, year)) + ".";
  }
  if (changes.size() == 2) {
    return "Перевод часов: на летнее время — " + changes[0] + ", на зимнее — " + changes[1] + ".";
  }
  std::string joined;
  for (const std::string& change : changes) joined += (joined.empty() ? "" : ", ") + change;
  return "Перевод часов: " + joined + ".";
}

void PlanEditor::ShowState() {
  EditorState state;
  state.editing = editing_;
  state.zoneIndex = ZoneIndex();
  if (settings_.zone.name.empty()) state.rule = settings_.zone.daylightSaving;
  state.applies = Applies();
  if (editing_ && comingYear_ && settings_.year == *comingYear_) {
    state.yearNote = "Год подходит к концу, поэтому новый план — на следующий, " +
                     std::to_string(*comingYear_) + " год.";
  }

  wrong_.KeepOpen(state.applies);
  screen_.ShowWhatApplies(state.applies, settings_);
  const std::string wrong = wrong_.Problem(state.applies);
  if (!editing_) {
    state.status = "Плана нет: создайте новый или откройте план выбранного flash-файла.";
  } else if (!wrong.empty()) {
    state.status = "Ошибка в параметрах: " + wrong + ".";
    state.tone = StatusTone::Problem;
  } else if (problem_) {
    state.status = "Ошибка в параметрах: " + *problem_;
    state.tone = StatusTone::Problem;
  } else if (unwritten_) {
    state.status = "Изменения не записаны.";
    state.tone = StatusTone::Unwritten;
  } else if (!lastWritten_.empty()) {
    state.status = "План записан в " + lastWritten_ + ".";
  } else {
    state.status = "План открыт, изменений нет.";
  }
  // The picture shows the last plan the settings made; while they make
  // none it is greyed, with the reason over it, and so is the table.
  const bool makesPlan = wrong.empty() && !problem_;
  if (editing_ && !makesPlan) state.stale = state.status;
  state.planCurrent = editing_ && makesPlan;

  if (editing_) {
    const int year = settings_.year;
    const std::string first = DateText(planning::DateOfIndex(year, 0));
    state.dayNote =
        planning::IsLeapYear(year)
            ? "День 0 — " + first + "; год високосный: в нём 366 дней, день 365 — 31 декабря."
            : "День 0 — " + first +
                  "; в невисокосном году 31 декабря записано дважды, днями 364 и "
                  "365: так устроен файл плана.";
    state.clockChanges = ClockChangesText();
  }
  screen_.ShowState(state);
}

void PlanEditor::OfferPlaces(const std::string& typed) {
  Guarded([&] {
    offers_ = PlacesFor(typed);
    std::vector<std::string> labels;
    for (const planning::Place& offer : offers_) labels.push_back(PlaceLabel(offer));
    screen_.ShowPlaceOffers(labels, true);
  });
}

void PlanEditor::PickOffer(const std::string& label) {
  Guarded([&] {
    for (const planning::Place& offer : offers_) {
      if (PlaceLabel(offer) == label) {
        PickPlace(offer);
        return;
      }
    }
  });
}

void PlanEditor::PlaceEntered(const std::string& typed) {
  Guarded([&] {
    const std::string name = Trimmed(typed);
    if (name.empty() || name == settings_.place) return;
    offers_ = PlacesFor(name);
    std::vector<std::string> labels;
    for (const planning::Place& offer : offers_) labels.push_back(PlaceLabel(offer));
    screen_.ShowPlaceOffers(labels, false);
    if (!offers_.empty()) {
      PickPlace(offers_.front());
    } else {
      dialogs_.Tell(Notice::Information,
                    "Город «" + name +
                        "» не найден. Введите начало названия по-русски или латиницей и выберите "
                        "город из списка, или введите широту и долготу.");
    }
  });
}

void PlanEditor::PickPlace(const planning::Place& place) {
  const std::string label = PlaceLabel(place);
  Change([&](PlanSettings& s) {
    s.place = label;
    s.latitude = place.latitude;
    s.longitude = place.longitude;
    s.zone = planning::NamedZone(place.zone);
  });
  ShowSettings();
  ShowState();
}

void PlanEditor::PlaceLeft(const std::string& typed) {
  Guarded([&] {
    const std::string name = Trimmed(typed);
    if (name == settings_.place) return;
    if (name.empty()) {
      // The name alone goes; the coordinates and the zone stay.
      Change([](PlanSettings& s) { s.place.clear(); });
      return;
    }
    // A name that was not picked would label coordinates of another town.
    screen_.ShowPlaceText(settings_.place);
  });
}

bool PlanEditor::ReadyToExport() {
  if (!editing_) return false;
  RebuildNow();
  const std::string wrong = NumberProblem();
  if (!wrong.empty() || problem_) {
    // The picture and the table show an older plan: it is not the one set.
    dialogs_.Tell(Notice::Warning,
                  "Сначала исправьте параметры: " + (wrong.empty() ? *problem_ : wrong + "."));
    return false;
  }
  return true;
}

bool PlanEditor::ExportCsv() {
  bool saved = false;
  Guarded([&] {
    if (!ReadyToExport()) return;
    const auto path = dialogs_.AskExportPath(ExportKind::Csv);
    if (!path) return;
    // The very text `l5s plan --csv` prints for these settings, in UTF-8.
    std::ostringstream text;
    const std::vector<planning::ChannelTimes> days = planning::PlanOnTimes(plan_);
    planning::PrintDayCsv(days, text, settings_.year);
    // Then the year's totals, for whoever budgets the lights' hours.
    text << HoursCsv(YearHoursOf(days, settings_), settings_);
    const std::string bytes = text.str();
    saved = SaveExport(*path,
                       std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       "таблицу");
  });
  return saved;
}

bool PlanEditor::SaveExport(const std::string& path, std::span<const std::uint8_t> bytes,
                            const std::string& what) {
  try {
    WriteFileAtomically(path, bytes);
  } catch (const std::exception& error) {
    dialogs_.Tell(Notice::Critical, "Не удалось сохранить " + what + ".\n\n" + ErrorText(error));
    return false;
  }
  SayStatus("Сохранено: " + path + ".");
  return true;
}

void PlanEditor::SayStatus(const std::string& text) { screen_.ShowStatus(text); }

std::vector<std::string> PlanEditor::DocumentHeading() const {
  const std::string coordinates = Degrees(settings_.latitude) + ", " + Degrees(settings_.longitude);
  return {
      "План переключений на " + std::to_string(settings_.year) + " год",
      settings_.place.empty() ? "Место: " + coordinates
                              : "Место: " + settings_.place + " (" + coordinates + ")",
      "Часовой пояс: " + ZoneText(settings_.zone, settings_.year),
      editing_ ? ClockChangesText() : std::string(),
  };
}

bool PlanEditor::PathFits(const std::string& path) {
  FlashPathProblem problem;
  if (FlashPathBytes(path, &problem)) return true;
  if (problem.unmappable != 0) {
    dialogs_.Tell(Notice::Warning, "Путь содержит символ " + DescribeCharacter(problem.unmappable) +
                                       ", которого нет в кодовой странице 1251.");
  } else {
    // The configurator takes back at most this much, and records no more.
    dialogs_.Tell(Notice::Warning, "Путь длиннее " + std::to_string(kMaxFlashPathBytes) +
                                       " байт: конфигуратор его не примет.");
  }
  return false;
}

bool PlanEditor::MayDiscard(const std::string& question) {
  if (!editing_ || !unwritten_) return true;
  return dialogs_.Ask(question);
}

}  // namespace l5::editing

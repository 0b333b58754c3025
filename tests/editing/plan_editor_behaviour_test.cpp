// The plan editor's behaviour, through its controls: the same tests run
// against every dialog (see editor_driver.h), and against the toolkit-free
// editor with a fake screen.
#include "conversion/file_io.h"
#include "editing/choice_words.h"
#include "editing/typed_number.h"
#include "planning/places.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/sun_times.h"
#include "planning/time_zone.h"
#include "tests/editing/editor_driver.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace l5 {
namespace {

using planning::ChannelMode;
using planning::DaylightSaving;
using planning::PlanDate;
using test::FakeEditorDialogs;

constexpr const char* kNoPlan =
    "Плана нет: создайте новый или откройте план выбранного flash-файла.";
constexpr const char* kUnwritten = "Изменения не записаны.";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class EditorBehaviour : public testing::Test {
 protected:
  void SetUp() override {
    editor = test::MakeEditorDriver(dialogs);
    editor->TypeFlashPath(flash);
  }

  const planning::PlanSettings& Settings() { return editor->Editor().Settings(); }
  bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
  }

  test::TempDir dir;
  FakeEditorDialogs dialogs;
  std::unique_ptr<test::EditorDriver> editor;
  std::string flash = dir / "street.bin";
};

TEST_F(EditorBehaviour, NewPlanOpensTheDefaultsOfTheYearUnwritten) {
  EXPECT_EQ(editor->Status(), kNoPlan);
  EXPECT_FALSE(editor->SettingsOpen());
  EXPECT_FALSE(editor->Editor().Editing());

  editor->ClickNewPlan();
  EXPECT_TRUE(editor->SettingsOpen());
  EXPECT_EQ(Settings(), planning::DefaultSettings(2027));
  EXPECT_TRUE(editor->Editor().Unwritten());
  EXPECT_EQ(editor->Status(), kUnwritten);
  EXPECT_TRUE(editor->PlanShownIsCurrent());
  EXPECT_EQ(editor->ClockChanges(), "Часы не переводятся: весь год UTC+03:00.");
  EXPECT_EQ(editor->YearNote(), "");
  EXPECT_TRUE(dialogs.questions.empty()) << "nothing to lose yet";
}

TEST_F(EditorBehaviour, ANewPlanFromDecemberIsForTheComingYear) {
  const struct {
    PlanDate today;
    int year;
    const char* note;
  } cases[] = {
      {{2027, 11, 30}, 2027, ""},
      {{2027, 12, 1}, 2028, "Год подходит к концу, поэтому новый план — на следующий, 2028 год."},
      {{2027, 12, 31}, 2028, "Год подходит к концу, поэтому новый план — на следующий, 2028 год."},
  };
  for (const auto& c : cases) {
    FakeEditorDialogs answers;
    auto fresh = test::MakeEditorDriver(answers);
    fresh->SetToday(c.today);
    fresh->ClickNewPlan();
    EXPECT_EQ(fresh->Editor().Settings().year, c.year) << c.today.day << "." << c.today.month;
    EXPECT_EQ(fresh->YearNote(), c.note) << c.today.day << "." << c.today.month;
    // The note is about the year chosen for the user; another year drops it.
    fresh->SetYear(2030);
    EXPECT_EQ(fresh->YearNote(), "");
  }
}

TEST_F(EditorBehaviour, AChangeShowsItsProblemAtOnceAndTheYearOnceTheTypingPauses) {
  editor->ClickNewPlan();
  editor->SetMode(1, ChannelMode::Fixed);
  EXPECT_EQ(Settings().channels[1].mode, ChannelMode::Fixed);
  EXPECT_EQ(editor->Status(), kUnwritten);
  EXPECT_TRUE(editor->Editor().RebuildPending());
  editor->Pause();
  EXPECT_FALSE(editor->Editor().RebuildPending());
  EXPECT_TRUE(editor->PlanShownIsCurrent());

  // An exception that ends before it begins makes no plan: said at once,
  // before the year is built, and the picture greys.
  editor->AddException(0, {2027, 3, 1}, {2027, 1, 1});
  const std::string problem =
      "Ошибка в параметрах: канал 1: исключение с 01.03.2027 по 01.01.2027 кончается раньше, "
      "чем начинается";
  EXPECT_EQ(editor->Status(), problem);
  EXPECT_FALSE(editor->PlanShownIsCurrent());
  editor->Pause();
  EXPECT_EQ(editor->Status(), problem);

  editor->ClickWritePlan();
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_EQ(dialogs.told[0].notice, editing::Notice::Warning);
  EXPECT_EQ(dialogs.told[0].text,
            "План нельзя записать: канал 1: исключение с 01.03.2027 по 01.01.2027 кончается "
            "раньше, чем начинается");
  EXPECT_FALSE(test::Exists(flash));
}

TEST_F(EditorBehaviour, AWrongNumberKeepsTheSettingAndBlocksWritingUntilRight) {
  editor->ClickNewPlan();
  editor->TypeLatitude("abc");
  EXPECT_DOUBLE_EQ(Settings().latitude, planning::DefaultSettings(2027).latitude);
  EXPECT_TRUE(Has(editor->Status(), "Ошибка в параметрах: Широта: «abc»")) << editor->Status();
  EXPECT_FALSE(editor->PlanShownIsCurrent());

  editor->ClickWritePlan();
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_TRUE(Has(dialogs.told[0].text, "План нельзя записать: Широта: «abc»"))
      << dialogs.told[0].text;
  EXPECT_FALSE(test::Exists(flash));

  editor->TypeLatitude("59,94");
  EXPECT_DOUBLE_EQ(Settings().latitude, 59.94);
  EXPECT_EQ(editor->Status(), kUnwritten);
  editor->ClickWritePlan();
  EXPECT_TRUE(test::Exists(flash));
}

// One rule for every dialog, whether each channel has boxes of its own or
// one set of boxes shows the chosen channel's: a wrong text stays with its
// channel until it is mended, and blocks writing wherever it is.
TEST_F(EditorBehaviour, AWrongNumberStaysWithItsChannelUntilMended) {
  editor->ClickNewPlan();
  editor->SetMode(1, ChannelMode::DuskToDawn);
  const int setting = Settings().channels[0].onOffsetMinutes;
  const std::string second = editing::NumberText(Settings().channels[1].onOffsetMinutes, 0);
  const std::string wrong = "Включение после заката (канал 1): «abc» — не число";

  editor->TypeOnOffset(0, "abc");
  EXPECT_TRUE(Has(editor->Status(), "Ошибка в параметрах: " + wrong)) << editor->Status();
  EXPECT_EQ(editor->OnOffsetText(1), second) << "the second channel shows its own number";
  EXPECT_TRUE(Has(editor->Status(), wrong)) << editor->Status();
  EXPECT_EQ(editor->OnOffsetText(0), "abc") << "back on the first, its text as it was left";
  EXPECT_TRUE(Has(editor->Status(), wrong)) << editor->Status();
  EXPECT_EQ(Settings().channels[0].onOffsetMinutes, setting);

  // OK writes first, and the wrong text blocks writing from any tab.
  EXPECT_EQ(editor->OnOffsetText(2),
            editing::NumberText(Settings().channels[2].onOffsetMinutes, 0));
  EXPECT_FALSE(editor->ClickOk());
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_TRUE(Has(dialogs.told[0].text, "План нельзя записать: " + wrong)) << dialogs.told[0].text;
  EXPECT_FALSE(test::Exists(flash));

  // A wrong text on the second channel is its own: mending the first
  // leaves it named. (Typed key by key, a text passes through each of its
  // beginnings: none of these is a number.)
  editor->TypeOnOffset(1, "a5");
  editor->TypeOnOffset(0, "15");
  EXPECT_EQ(Settings().channels[0].onOffsetMinutes, 15);
  EXPECT_TRUE(Has(editor->Status(), "Включение после заката (канал 2): «a5» — не число"))
      << editor->Status();
  EXPECT_EQ(editor->OnOffsetText(0), "15");
  EXPECT_EQ(editor->OnOffsetText(1), "a5");

  // A channel switched off greys its box, which shows its setting again:
  // nothing wrong is left that the user could not reach.
  editor->SetMode(1, ChannelMode::Off);
  EXPECT_EQ(editor->Status(), kUnwritten);
  EXPECT_EQ(editor->OnOffsetText(1), second);
  EXPECT_TRUE(editor->ClickOk());
  EXPECT_TRUE(test::Exists(flash));
}

TEST_F(EditorBehaviour, WrittenSettingsOpenAgainWithThePlan) {
  editor->ClickNewPlan();
  editor->SetYear(2028);
  editor->SetMode(2, ChannelMode::Fixed);
  editor->TypeLatitude("59°56′N");
  editor->ClickWritePlan();
  EXPECT_TRUE(dialogs.told.empty());
  EXPECT_FALSE(editor->Editor().Unwritten());
  EXPECT_EQ(editor->Status(), "План записан в " + flash + ".");
  const planning::PlanSettings written = Settings();
  EXPECT_EQ(planning::LoadSettings(planning::SettingsPathFor(flash)), written);

  FakeEditorDialogs answers;
  auto again = test::MakeEditorDriver(answers);
  again->TypeFlashPath(flash);
  again->ClickEditPlan();
  EXPECT_EQ(again->Editor().Settings(), written);
  EXPECT_FALSE(again->Editor().Unwritten());
  EXPECT_EQ(again->Status(), "План открыт, изменений нет.");
  EXPECT_TRUE(answers.told.empty());
}

TEST_F(EditorBehaviour, EditPlanWithoutUsableSettingsSaysWhyAndKeepsThePlan) {
  test::WriteBytes(dir / "bare.bin", test::WorkedFlashFile());
  test::WriteBytes(dir / "damaged.bin", test::WorkedFlashFile());
  test::WriteBytes(planning::SettingsPathFor(dir / "damaged.bin"), {'{', 'x'});
  const struct {
    std::string path;
    editing::Notice notice;
    std::string said;
  } cases[] = {
      {"", editing::Notice::Information,
       "Укажите flash-файл, план которого нужно изменить, или создайте новый план."},
      {dir / "bare.bin", editing::Notice::Information,
       "Рядом с flash-файлом «" + (dir / "bare.bin") + "» нет файла параметров плана"},
      {dir / "damaged.bin", editing::Notice::Warning,
       "Не удалось открыть параметры плана: файл параметров повреждён"},
  };
  editor->ClickNewPlan();
  editor->SetYear(2030);
  for (const auto& c : cases) {
    dialogs.told.clear();
    editor->TypeFlashPath(c.path);
    editor->ClickEditPlan();
    ASSERT_EQ(dialogs.told.size(), 1u) << c.path;
    EXPECT_EQ(dialogs.told[0].notice, c.notice) << c.path;
    EXPECT_TRUE(dialogs.told[0].text.starts_with(c.said)) << dialogs.told[0].text;
    EXPECT_EQ(Settings().year, 2030) << "the plan being edited stays";
    EXPECT_TRUE(editor->Editor().Unwritten());
  }
  EXPECT_TRUE(dialogs.questions.empty()) << "nothing was about to be lost";
}

TEST_F(EditorBehaviour, WritingWithoutAPathAsksWhere) {
  editor->TypeFlashPath("");
  editor->ClickNewPlan();
  dialogs.fileAnswers = {std::nullopt};
  editor->ClickWritePlan();
  EXPECT_EQ(dialogs.flashPathsAsked, 1);
  EXPECT_TRUE(editor->Editor().Unwritten()) << "cancelled: nothing written";
  EXPECT_EQ(editor->FlashPath(), "");

  dialogs.fileAnswers = {flash};
  editor->ClickWritePlan();
  EXPECT_TRUE(test::Exists(flash));
  EXPECT_EQ(editor->FlashPath(), flash) << "the path box names the file written";
  EXPECT_FALSE(editor->Editor().Unwritten());
}

TEST_F(EditorBehaviour, UnwrittenChangesAreDroppedOnlyWhenTheUserAgrees) {
  editor->ClickNewPlan();
  editor->SetYear(2030);

  dialogs.answers = {false};
  editor->ClickNewPlan();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0], "Изменения плана не записаны. Начать новый план без них?");
  EXPECT_EQ(Settings().year, 2030);

  dialogs.answers = {false};
  EXPECT_FALSE(editor->ClickCancel());
  ASSERT_EQ(dialogs.questions.size(), 2u);
  EXPECT_EQ(dialogs.questions[1], "Изменения плана не записаны. Закрыть редактор без них?");

  dialogs.answers = {true};
  editor->ClickNewPlan();
  EXPECT_EQ(Settings().year, 2027);

  // Written, nothing is asked.
  editor->ClickWritePlan();
  const std::size_t asked = dialogs.questions.size();
  EXPECT_TRUE(editor->ClickCancel());
  EXPECT_EQ(dialogs.questions.size(), asked);
}

TEST_F(EditorBehaviour, OkWritesTheUnwrittenPlanFirstAndKeepsAPathThatCannotGoBack) {
  editor->ClickNewPlan();
  EXPECT_TRUE(editor->ClickOk());
  EXPECT_TRUE(test::Exists(flash));
  EXPECT_FALSE(editor->Editor().Unwritten());

  // The path goes back to the configurator in code page 1251.
  editor->TypeFlashPath(dir / "日本.bin");
  EXPECT_FALSE(editor->ClickOk());
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_TRUE(dialogs.told[0].text.starts_with("Путь содержит символ ")) << dialogs.told[0].text;
  EXPECT_TRUE(Has(dialogs.told[0].text, "которого нет в кодовой странице 1251"));
}

TEST_F(EditorBehaviour, AFlashFileMadeElsewhereIsReplacedOnlyWhenTheUserAgrees) {
  const test::Bytes theirs = test::WorkedFlashFile();
  test::WriteBytes(flash, theirs);
  editor->ClickNewPlan();

  dialogs.answers = {false};
  editor->ClickWritePlan();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0], "Файл «" + flash +
                                      "» уже есть, и его план составлен не в этом редакторе. "
                                      "Заменить его новым планом?");
  EXPECT_EQ(test::ReadBytes(flash), theirs);
  EXPECT_TRUE(editor->Editor().Unwritten());

  dialogs.answers = {true};
  editor->ClickWritePlan();
  EXPECT_NE(test::ReadBytes(flash), theirs);
  EXPECT_FALSE(editor->Editor().Unwritten());

  // Ours now: written again without asking.
  editor->SetYear(2028);
  editor->ClickWritePlan();
  EXPECT_EQ(dialogs.questions.size(), 2u);
  EXPECT_FALSE(editor->Editor().Unwritten());
}

TEST_F(EditorBehaviour, APlaceIsPickedFromTheTownsFoundAndAnUnpickedNameIsNotKept) {
  if (!planning::PlaceSearchAvailable()) GTEST_SKIP() << "no towns in this build";
  editor->ClickNewPlan();
  editor->TypePlace("Санкт");
  const std::string town = "Санкт-Петербург, Санкт-Петербург, Россия";
  ASSERT_FALSE(editor->PlaceOffers().empty());
  EXPECT_EQ(editor->PlaceOffers()[0], town);

  editor->PickPlace(town);
  EXPECT_EQ(Settings().place, town);
  EXPECT_NEAR(Settings().latitude, 59.94, 0.01);
  EXPECT_NEAR(Settings().longitude, 30.31, 0.01);
  EXPECT_EQ(Settings().zone, planning::NamedZone("Europe/Moscow"));
  EXPECT_EQ(editor->PlaceText(), town);
  EXPECT_EQ(editor->ZoneChosen(), "Europe/Moscow — UTC+3");

  // A name no town has: Enter says so, leaving the box puts the name back.
  editor->TypePlace("Qxzqxz");
  EXPECT_TRUE(editor->PlaceOffers().empty());
  editor->EnterPlace();
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_TRUE(Has(dialogs.told[0].text, "«Qxzqxz» не найден")) << dialogs.told[0].text;
  editor->LeavePlace();
  EXPECT_EQ(editor->PlaceText(), town);
  EXPECT_EQ(Settings().place, town);

  // Enter takes the first town found, in Latin spelling too.
  editor->TypePlace("novosibirsk");
  editor->EnterPlace();
  EXPECT_EQ(Settings().zone.name, "Asia/Novosibirsk");

  // An emptied box drops the name alone.
  const double latitude = Settings().latitude;
  editor->TypePlace("");
  editor->LeavePlace();
  EXPECT_EQ(Settings().place, "");
  EXPECT_DOUBLE_EQ(Settings().latitude, latitude);
  EXPECT_EQ(Settings().zone.name, "Asia/Novosibirsk");
}

// A name that towns share lists the one it means by itself first, the
// far largest, and Enter takes it; of like sizes the list stays the
// largest first, as ever.
TEST_F(EditorBehaviour, ANameSharedByTownsOffersTheFarLargestFirst) {
  if (!planning::PlaceSearchAvailable()) GTEST_SKIP() << "no towns in this build";
  editor->ClickNewPlan();
  editor->TypePlace("Москва");
  ASSERT_GE(editor->PlaceOffers().size(), 2u);
  EXPECT_EQ(editor->PlaceOffers()[0], "Москва, Москва, Россия");
  EXPECT_TRUE(Contains(editor->PlaceOffers(), "Москва, Айдахо, США"));
  editor->EnterPlace();
  EXPECT_EQ(Settings().place, "Москва, Москва, Россия");
  EXPECT_NEAR(Settings().latitude, 55.75, 0.01);
  EXPECT_NEAR(Settings().longitude, 37.62, 0.01);
  EXPECT_EQ(Settings().zone.name, "Europe/Moscow");

  editor->TypePlace("Henderson");
  ASSERT_GE(editor->PlaceOffers().size(), 3u);
  EXPECT_EQ(editor->PlaceOffers()[0], "Henderson, Nevada, United States of America");
  EXPECT_EQ(editor->PlaceOffers()[1], "Henderson, Kentucky, United States of America");
}

TEST_F(EditorBehaviour, TheZoneListGivesEachZonesOffsetInThePlansYear) {
  if (!planning::NamedZonesAvailable()) GTEST_SKIP() << "no time zone database in this build";
  editor->ClickNewPlan();
  const std::vector<std::string> zones = editor->ZoneItems();
  ASSERT_FALSE(zones.empty());
  EXPECT_EQ(zones[0], "Смещение от UTC");
  EXPECT_EQ(editor->ZoneChosen(), "Смещение от UTC");
  EXPECT_TRUE(Contains(zones, "Asia/Kolkata — UTC+5:30"));
  EXPECT_TRUE(Contains(zones, "Australia/Sydney — UTC+10")) << "standard time, not summer";
  EXPECT_TRUE(Contains(zones, "Europe/Moscow — UTC+3"));

  // Moscow kept its summer time all year from 2011 to 2014.
  editor->SetYear(2012);
  EXPECT_TRUE(Contains(editor->ZoneItems(), "Europe/Moscow — UTC+4"));
  editor->SetYear(2027);

  editor->ChooseZone("Europe/Berlin");
  EXPECT_EQ(Settings().zone, planning::NamedZone("Europe/Berlin"));
  EXPECT_EQ(editor->UtcOffsetText(), "UTC+01:00");
  EXPECT_EQ(editor->ClockChanges(),
            "Перевод часов: на летнее время — 28 марта 2027 г. (день 86), на зимнее — 31 "
            "октября 2027 г. (день 303).");

  // A rule makes the zone the manual one, from the named zone's offset.
  editor->ChooseRule(DaylightSaving::European);
  EXPECT_EQ(Settings().zone, planning::TimeZone(60, DaylightSaving::European));
  EXPECT_EQ(editor->ZoneChosen(), "Смещение от UTC");

  // Back to the offset from a named zone: its standard offset, no changes.
  editor->ChooseZone("Asia/Tokyo");
  editor->ChooseZone("");
  EXPECT_EQ(Settings().zone, planning::TimeZone(540, DaylightSaving::None));
  EXPECT_EQ(editor->ClockChanges(), "Часы не переводятся: весь год UTC+09:00.");
}

TEST_F(EditorBehaviour, ACutOffsNightsAndAChannelsDaysAreTickedAndWrittenAndOpenedAgain) {
  using planning::WeekdayBit;
  constexpr int kSunday = 0, kFriday = 5, kSaturday = 6;
  constexpr planning::Weekdays kEvery = planning::kEveryWeekday;
  editor->ClickNewPlan();
  editor->TickCutOff(0, true);
  ASSERT_TRUE(Settings().channels[0].cutOff.has_value());
  EXPECT_EQ(Settings().channels[0].cutOff->nights, kEvery) << "a new cut-off holds every night";
  EXPECT_EQ(editor->CutOffNightsTicked(0), kEvery);

  // No cut-off in the nights of Friday and Saturday.
  editor->TickCutOffNight(0, kFriday, false);
  editor->TickCutOffNight(0, kSaturday, false);
  const auto weekNights =
      static_cast<planning::Weekdays>(kEvery & ~WeekdayBit(kFriday) & ~WeekdayBit(kSaturday));
  EXPECT_EQ(Settings().channels[0].cutOff->nights, weekNights);
  EXPECT_EQ(editor->Status(), kUnwritten);

  // A channel's days: a day cleared keeps the holidays, all seven are every day.
  EXPECT_EQ(Settings().channels[0].days, std::nullopt);
  editor->TickWorkingDay(0, kSunday, false);
  const auto noSunday = static_cast<planning::Weekdays>(kEvery & ~WeekdayBit(kSunday));
  EXPECT_EQ(Settings().channels[0].days, (planning::WorkingDays{noSunday, true}));
  editor->TickWorksOnHolidays(0, false);
  EXPECT_EQ(Settings().channels[0].days, (planning::WorkingDays{noSunday, false}));
  editor->TickWorkingDay(0, kSunday, true);
  EXPECT_EQ(Settings().channels[0].days, std::nullopt);
  EXPECT_TRUE(editor->WorksOnHolidaysTicked(0)) << "every day takes in the holidays";
  editor->TickWorkingDay(0, kSunday, false);
  editor->TickWorksOnHolidays(0, false);
  const planning::WorkingDays days{noSunday, false};
  EXPECT_EQ(Settings().channels[0].days, days);

  editor->Pause();
  EXPECT_TRUE(editor->PlanShownIsCurrent());
  editor->ClickWritePlan();
  EXPECT_TRUE(dialogs.told.empty());
  EXPECT_EQ(planning::LoadSettings(planning::SettingsPathFor(flash)), Settings());

  FakeEditorDialogs answers;
  auto again = test::MakeEditorDriver(answers);
  again->TypeFlashPath(flash);
  again->ClickEditPlan();
  ASSERT_TRUE(again->Editor().Settings().channels[0].cutOff.has_value());
  EXPECT_EQ(again->Editor().Settings().channels[0].cutOff->nights, weekNights);
  EXPECT_EQ(again->Editor().Settings().channels[0].days, days);
  EXPECT_EQ(again->CutOffNightsTicked(0), weekNights);
  EXPECT_EQ(again->WorkingDaysTicked(0), noSunday);
  EXPECT_FALSE(again->WorksOnHolidaysTicked(0));
}

// The names of the open controls in `open`, and its depression choice.
std::string OpenControls(const editing::ChannelApplies& open) {
  std::string names;
  auto name = [&names](bool on, const char* control) {
    if (on) names += std::string(names.empty() ? "" : " ") + control;
  };
  name(open.mode, "mode");
  name(open.dusk, "dusk");
  name(open.depressionValue, "depression-value");
  name(open.fixedTimes, "fixed");
  name(open.cutOff, "cut-off");
  name(open.cutOffTimes, "cut-off-times");
  name(open.cutOffNights, "cut-off-nights");
  name(open.workingDays, "days");
  name(open.worksOnHolidays, "holidays");
  name(open.exceptions, "exceptions");
  return names + " | " + std::string(editing::WordsOf(editing::kDepressionWords, open.depression));
}

TEST_F(EditorBehaviour, WhatAppliesToAChannelIsOpenInItsModeAndTheRestIsGreyed) {
  constexpr int kSunday = 0;
  constexpr int c = 1;
  const std::string standard = " | стандартное, 0,833°";
  EXPECT_EQ(OpenControls(editor->ControlsOpen(c)), standard) << "no plan: nothing is open";

  editor->ClickNewPlan();
  // A channel that is off has no night to cut off and no days to work: its
  // cut-off, times and nights and its days are greyed even when set.
  struct Case {
    ChannelMode mode;
    bool cutOff;
    bool keepsSundayOff;
    std::string open;
  };
  const Case cases[] = {
      {ChannelMode::Off, false, false, "mode exceptions"},
      {ChannelMode::Off, true, true, "mode exceptions"},
      {ChannelMode::DuskToDawn, false, false, "mode dusk cut-off days exceptions"},
      {ChannelMode::DuskToDawn, true, true,
       "mode dusk cut-off cut-off-times cut-off-nights days holidays exceptions"},
      {ChannelMode::Fixed, false, true, "mode fixed cut-off days holidays exceptions"},
      {ChannelMode::Fixed, true, false,
       "mode fixed cut-off cut-off-times cut-off-nights days "
       "exceptions"},
  };
  for (const Case& row : cases) {
    // The cut-off and the days are set while they apply, then the mode.
    editor->SetMode(c, ChannelMode::DuskToDawn);
    editor->TickCutOff(c, row.cutOff);
    editor->TickWorkingDay(c, kSunday, !row.keepsSundayOff);
    ASSERT_EQ(Settings().channels[c].cutOff.has_value(), row.cutOff);
    ASSERT_EQ(Settings().channels[c].days.has_value(), row.keepsSundayOff);
    editor->SetMode(c, row.mode);
    EXPECT_EQ(Settings().channels[c].mode, row.mode);
    EXPECT_EQ(OpenControls(editor->ControlsOpen(c)), row.open + standard)
        << "mode " << static_cast<int>(row.mode) << ", cut-off " << row.cutOff << ", Sunday off "
        << row.keepsSundayOff;
  }
  // Greyed, the settings stay as they were.
  EXPECT_TRUE(Settings().channels[c].cutOff.has_value());
  EXPECT_EQ(OpenControls(editor->ControlsOpen(0)), "mode dusk cut-off days exceptions" + standard)
      << "another channel is as it was";

  // The depression's own box opens with "other", even before a value is
  // typed, and only from dusk to dawn.
  editor->SetMode(c, ChannelMode::DuskToDawn);
  editor->TickCutOff(c, false);
  editor->TickWorkingDay(c, kSunday, true);
  editor->ChooseDepression(c, editing::DepressionChoice::Custom);
  EXPECT_EQ(OpenControls(editor->ControlsOpen(c)),
            "mode dusk depression-value cut-off days exceptions | другое");
  editor->SetMode(c, ChannelMode::Fixed);
  EXPECT_EQ(OpenControls(editor->ControlsOpen(c)), "mode fixed cut-off days exceptions | другое");
  editor->SetMode(c, ChannelMode::DuskToDawn);
  editor->ChooseDepression(c, editing::DepressionChoice::Civil);
  EXPECT_EQ(Settings().channels[c].depression, planning::kCivilDepression);
  EXPECT_EQ(OpenControls(editor->ControlsOpen(c)),
            "mode dusk cut-off days exceptions | гражданские сумерки, 6°");
}

TEST_F(EditorBehaviour, HolidaysAreTickedAndTypedAndTheTableMarksThem) {
  editor->ClickNewPlan();
  editor->TickRussianHolidays(true);
  EXPECT_TRUE(Settings().holidays.russia);
  editor->Pause();
  EXPECT_EQ(editor->DayDate(0), "01.01.2027, праздник");
  EXPECT_EQ(editor->DayDate(7), "08.01.2027, праздник");
  EXPECT_EQ(editor->DayDate(8), "09.01.2027");

  // Every year's dates first, then single days; each date once.
  editor->AddHoliday("10.05.2027");
  editor->AddHoliday("31.12");
  editor->AddHoliday("1.9");
  editor->AddHoliday("31.12");
  const std::vector<std::string> listed = {"01.09 — каждый год", "31.12 — каждый год",
                                           "10.05.2027"};
  EXPECT_EQ(editor->HolidayItems(), listed);
  EXPECT_TRUE(dialogs.told.empty());
  const std::vector<planning::HolidayDate> dates = {
      {std::nullopt, 9, 1}, {std::nullopt, 12, 31}, {2027, 5, 10}};
  EXPECT_EQ(Settings().holidays.dates, dates);

  // A text that is no date is told and not added.
  editor->AddHoliday("30.02");
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_TRUE(dialogs.told[0].text.starts_with("«30.02» — не дата праздника."))
      << dialogs.told[0].text;
  EXPECT_EQ(editor->HolidayItems(), listed);

  editor->Pause();
  EXPECT_EQ(editor->DayDate(129), "10.05.2027, праздник");
  EXPECT_EQ(editor->DayDate(364), "31.12.2027, праздник");
  EXPECT_EQ(editor->DayDate(365), "31.12.2027, праздник") << "31 December again";

  editor->RemoveHoliday(0);
  EXPECT_EQ(editor->HolidayItems(), (std::vector<std::string>{listed[1], listed[2]}));
  editor->ClickWritePlan();
  EXPECT_EQ(dialogs.told.size(), 1u);
  const planning::PlanSettings written = planning::LoadSettings(planning::SettingsPathFor(flash));
  EXPECT_EQ(written.holidays, Settings().holidays);
  EXPECT_EQ(written, Settings());
}

// The editor takes every offset the settings file may hold: a file it did
// not write itself opens and is written back as it was.
TEST_F(EditorBehaviour, AnOffsetAtTheSettingsLimitOpensAndIsWrittenBackUnchanged) {
  planning::PlanSettings settings = planning::DefaultSettings(2027);
  settings.zone.utcOffsetMinutes = -13 * 60;
  planning::WritePlan(flash, settings);
  const std::string settingsPath = planning::SettingsPathFor(flash);
  const std::vector<std::uint8_t> before = test::ReadBytes(settingsPath);

  editor->ClickEditPlan();
  EXPECT_TRUE(dialogs.told.empty()) << dialogs.told[0].text;
  EXPECT_EQ(editor->Status(), "План открыт, изменений нет.");
  EXPECT_EQ(editor->UtcOffsetText(), "UTC-13:00");
  EXPECT_EQ(Settings(), settings);

  editor->ClickWritePlan();
  EXPECT_TRUE(dialogs.told.empty()) << dialogs.told[0].text;
  EXPECT_EQ(editor->Status(), "План записан в " + flash + ".");
  EXPECT_EQ(test::ReadBytes(settingsPath), before);
}

TEST_F(EditorBehaviour, SettingsNamingAZoneThisBuildDoesNotKnowAreNotOpened) {
  planning::PlanSettings settings = planning::DefaultSettings(2027);
  planning::WritePlan(flash, settings);
  settings.zone = planning::NamedZone("Mars/Olympus_Mons");
  planning::SaveSettings(planning::SettingsPathFor(flash), settings);
  editor->ClickEditPlan();
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_TRUE(dialogs.told[0].text.starts_with("Не удалось открыть параметры плана: "))
      << dialogs.told[0].text;
  EXPECT_TRUE(Has(dialogs.told[0].text, "«Mars/Olympus_Mons»")) << dialogs.told[0].text;
  EXPECT_FALSE(editor->Editor().Editing());
  EXPECT_EQ(editor->Status(), kNoPlan);
}

}  // namespace
}  // namespace l5

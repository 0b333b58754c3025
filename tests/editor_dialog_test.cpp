// The stand-in plan editor's dialog and its picture of the year, driven
// through their controls, with the modal boxes answered by the test.
#include "conversion/flash_file.h"
#include "editor/plan_editor_dialog.h"
#include "editor/problem_text.h"
#include "planning/settings_file.h"
#include "planning/year_builder.h"
#include "editor/year_picture.h"
#include "tests/fake_dialogs.h"
#include "tests/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

namespace l5::editor {
namespace {

using planning::ChannelMode;
using planning::DaylightSaving;
using planning::PlanSettings;

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr std::uint32_t kHour = 1800;  // ticks
constexpr std::uint16_t At(int hour, int minute = 0) {
  return static_cast<std::uint16_t>(hour * kHour + minute * 30);
}

TYearPlan EveryDay(const std::vector<TSwitchPoint>& points) {
  TYearPlan plan;
  for (TDayPlan& day : plan.Days) day.Points = points;
  return plan;
}

PlanSettings Year2027(DaylightSaving rule) {
  PlanSettings settings = planning::DefaultSettings(2027);
  settings.zone.daylightSaving = rule;
  return settings;
}

QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// ---------------------------------------------------------------------------
// Problems in Russian

TEST(ProblemText, NamesTheSettingItsRangeAndTheValueInRussian) {
  using planning::PlanField;
  using planning::PlanProblem;
  const std::pair<PlanProblem, const char*> cases[] = {
      {PlanProblem::OutOfRange(std::nullopt, PlanField::Latitude, 90.5, -90, 90),
       "значение широты должно быть от -90° до 90° (указано 90,5°)"},
      {PlanProblem::OutOfRange(std::nullopt, PlanField::UtcOffset, 845, -840, 840),
       "смещение от UTC должно быть от UTC-14:00 до UTC+14:00 (указано UTC+14:05)"},
      {PlanProblem::OutOfRange(1, PlanField::OnOffset, 721, -720, 720),
       "канал 2: смещение включения от заката должно быть от -720 мин до 720 мин (указано 721 мин)"},
      {PlanProblem::OutOfRange(2, PlanField::CutOffFrom, 1440, 0, 1439),
       "канал 3: начало ночного отключения должно быть от 00:00 до 23:59 (указано 24:00)"},
      {PlanProblem::EndsBeforeItBegins(0, {2027, 12, 31}, {2027, 1, 5}),
       "канал 1: исключение с 31.12.2027 по 05.01.2027 кончается раньше, чем начинается"},
  };
  for (const auto& [problem, text] : cases) EXPECT_EQ(ProblemText(problem), QString::fromUtf8(text));
}

// ---------------------------------------------------------------------------
// The picture

TEST(YearPictureRender, ShowsOnTimeInTheChannelColourAndOffAsBackground) {
  // Channel 1 from 18:03 to 06:00, every day; 240 rows are 6 minutes each.
  const TYearPlan plan = EveryDay({{0, 1, 0}, {At(6), 0, 0}, {At(18, 3), 1, 0}});
  const QImage image = RenderYearPicture(plan, Year2027(DaylightSaving::None), QSize(366, 240));
  ASSERT_EQ(image.size(), QSize(366, 240));

  const QRgb red = ChannelColour(0).rgb(), off = OffColour().rgb();
  EXPECT_EQ(Pixel(image, 100, 200), red) << "day 100, 20:00";
  EXPECT_EQ(Pixel(image, 100, 30), red) << "03:00";
  EXPECT_EQ(Pixel(image, 100, 59), red) << "05:54 to 06:00";
  EXPECT_EQ(Pixel(image, 100, 60), off) << "06:00 to 06:06";
  EXPECT_EQ(Pixel(image, 100, 120), off) << "12:00";
  EXPECT_EQ(Pixel(image, 100, 180), qRgb(128, 0, 0)) << "on for half of 18:00 to 18:06";
  EXPECT_EQ(Pixel(image, 365, 200), red) << "the last day is drawn too";
}

TEST(YearPictureRender, ChannelsOnTogetherMixTheirColours) {
  const auto settings = Year2027(DaylightSaving::None);
  const QImage all = RenderYearPicture(EveryDay({{0, 31, 0}}), settings, QSize(366, 24));
  EXPECT_EQ(Pixel(all, 100, 12), qRgb(255, 255, 255)) << "all three channels";
  const QImage second = RenderYearPicture(EveryDay({{0, 5, 0}}), settings, QSize(366, 24));
  EXPECT_EQ(Pixel(second, 100, 12), ChannelColour(1).rgb());
  EXPECT_NE(ChannelColour(1).rgb(), ChannelColour(2).rgb());
}

TEST(YearPictureRender, MarksClockChangesAndMonthStarts) {
  // In 2027 the clocks change on 28 March (day 86) and 31 October (day 303).
  const TYearPlan dark;
  const QRgb change = ClockChangeColour().rgb(), off = OffColour().rgb();

  const QImage european = RenderYearPicture(dark, Year2027(DaylightSaving::European), QSize(366, 48));
  for (int y : {0, 24, 47}) {
    EXPECT_EQ(Pixel(european, 86, y), change) << y;
    EXPECT_EQ(Pixel(european, 303, y), change) << y;
  }
  for (int x : {85, 87, 302, 305, 100}) EXPECT_EQ(Pixel(european, x, 24), off) << x;

  const QRgb firstOfFebruary = Pixel(european, 31, 24);
  EXPECT_NE(firstOfFebruary, off);
  EXPECT_NE(firstOfFebruary, change);
  EXPECT_EQ(Pixel(european, 30, 24), off) << "31 January";

  const QImage none = RenderYearPicture(dark, Year2027(DaylightSaving::None), QSize(366, 48));
  EXPECT_EQ(Pixel(none, 86, 24), off);
  EXPECT_EQ(Pixel(none, 303, 24), off);

  // Two columns a day: the line takes the left one, the day stays visible.
  const TYearPlan lit = EveryDay({{0, 1, 0}});
  const QImage wide = RenderYearPicture(lit, Year2027(DaylightSaving::European), QSize(732, 48));
  EXPECT_EQ(Pixel(wide, 172, 24), change);
  EXPECT_EQ(Pixel(wide, 173, 24), ChannelColour(0).rgb());
  EXPECT_EQ(Pixel(wide, 171, 24), ChannelColour(0).rgb());
}

// ---------------------------------------------------------------------------
// The dialog

class EditorDialog : public testing::Test {
 protected:
  std::unique_ptr<PlanEditorDialog> Open(const QString& path) {
    return std::make_unique<PlanEditorDialog>(path, fakes);
  }

  template <class T>
  T& Get(const char* name, PlanEditorDialog* in = nullptr) {
    T* widget = (in ? in : dialog.get())->findChild<T*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  void Click(const char* name, PlanEditorDialog* in = nullptr) { Get<QPushButton>(name, in).click(); }

  // A new plan for 2027, so that dates do not depend on today.
  void New2027() {
    Click("NewPlan");
    Get<QSpinBox>("Year").setValue(2027);
  }
  void SetMode(int channel, ChannelMode mode, PlanEditorDialog* in = nullptr) {
    auto& box = Get<QComboBox>(channel == 1   ? "Mode1"
                               : channel == 2 ? "Mode2"
                                              : "Mode3",
                               in);
    box.setCurrentIndex(box.findData(static_cast<int>(mode)));
  }
  bool Accepted() const { return dialog->result() == QDialog::Accepted; }

  test::TempDir dir;
  std::string flash = dir / "street.bin";
  test::FakeDialogs fakes;
  std::unique_ptr<PlanEditorDialog> dialog = Open(Q(flash));
};

TEST_F(EditorDialog, NewPlanFillsThePanelWithTheDefaults) {
  EXPECT_FALSE(Get<QGroupBox>("Settings").isEnabled()) << "nothing to edit yet";
  EXPECT_FALSE(Get<QPushButton>("WritePlan").isEnabled());

  Click("NewPlan");
  const int year = QDate::currentDate().year();
  const PlanSettings defaults = planning::DefaultSettings(year);
  EXPECT_TRUE(Get<QGroupBox>("Settings").isEnabled());
  EXPECT_EQ(dialog->Settings(), defaults);
  EXPECT_EQ(Get<QSpinBox>("Year").value(), year);
  EXPECT_DOUBLE_EQ(Get<QDoubleSpinBox>("Latitude").value(), defaults.latitude);
  EXPECT_DOUBLE_EQ(Get<QDoubleSpinBox>("Longitude").value(), defaults.longitude);
  EXPECT_EQ(Get<QSpinBox>("UtcOffset").value(), defaults.zone.utcOffsetMinutes);
  EXPECT_EQ(Get<QComboBox>("Mode1").currentData().toInt(), static_cast<int>(defaults.channels[0].mode));
  EXPECT_EQ(Get<QComboBox>("Mode2").currentData().toInt(), static_cast<int>(defaults.channels[1].mode));
  EXPECT_EQ(Get<QComboBox>("Depression1").currentIndex(), 0) << "the standard depression";
  EXPECT_TRUE(Get<QGroupBox>("Dusk1").isEnabled());
  EXPECT_FALSE(Get<QGroupBox>("Fixed1").isEnabled());

  EXPECT_TRUE(Get<YearPicture>("YearPicture").HasPlan());
  const ChannelTimes day = DayOnTimes(dialog->Plan().Days[100]);
  EXPECT_FALSE(day[0].empty()) << "channel 1 lights the night";
  EXPECT_TRUE(day[1].empty());
  EXPECT_TRUE(dialog->Unwritten()) << "a new plan is not on disk yet";
  EXPECT_TRUE(Get<QLabel>("DayNote").text().contains(QStringLiteral("1 января %1 г.").arg(year)));
  EXPECT_TRUE(fakes.boxes.empty());
}

TEST_F(EditorDialog, EachControlChangesItsOwnSetting) {
  using Edit = std::function<void(PlanEditorDialog*)>;
  using Expect = std::function<void(PlanSettings&)>;
  struct Case {
    const char* what;
    Edit edit;
    Expect expect;
  };
  auto at = [](int h, int m) { return QTime(h, m); };
  const Case cases[] = {
      {"year", [&](auto* d) { Get<QSpinBox>("Year", d).setValue(2030); },
       [](auto& s) { s.year = 2030; }},
      {"latitude", [&](auto* d) { Get<QDoubleSpinBox>("Latitude", d).setValue(60.5); },
       [](auto& s) { s.latitude = 60.5; }},
      {"longitude", [&](auto* d) { Get<QDoubleSpinBox>("Longitude", d).setValue(-30.25); },
       [](auto& s) { s.longitude = -30.25; }},
      {"UTC offset", [&](auto* d) { Get<QSpinBox>("UtcOffset", d).setValue(5 * 60 + 45); },
       [](auto& s) { s.zone.utcOffsetMinutes = 345; }},
      {"daylight saving", [&](auto* d) { Get<QComboBox>("DaylightSaving", d).setCurrentIndex(1); },
       [](auto& s) { s.zone.daylightSaving = DaylightSaving::European; }},
      {"mode", [&](auto* d) { SetMode(3, ChannelMode::Fixed, d); },
       [](auto& s) { s.channels[2].mode = ChannelMode::Fixed; }},
      {"on offset", [&](auto* d) { Get<QSpinBox>("OnOffset1", d).setValue(15); },
       [](auto& s) { s.channels[0].onOffsetMinutes = 15; }},
      {"off offset", [&](auto* d) { Get<QSpinBox>("OffOffset1", d).setValue(-20); },
       [](auto& s) { s.channels[0].offOffsetMinutes = -20; }},
      {"civil twilight", [&](auto* d) { Get<QComboBox>("Depression1", d).setCurrentIndex(1); },
       [](auto& s) { s.channels[0].depression = planning::kCivilDepression; }},
      {"custom depression",
       [&](auto* d) {
         Get<QComboBox>("Depression2", d).setCurrentIndex(2);
         Get<QDoubleSpinBox>("DepressionValue2", d).setValue(4.5);
       },
       [](auto& s) { s.channels[1].depression = 4.5; }},
      {"fixed times",
       [&](auto* d) {
         Get<QTimeEdit>("FixedOn3", d).setTime(at(19, 30));
         Get<QTimeEdit>("FixedOff3", d).setTime(at(23, 15));
       },
       [](auto& s) {
         s.channels[2].fixedOnMinute = 19 * 60 + 30;
         s.channels[2].fixedOffMinute = 23 * 60 + 15;
       }},
      {"night cut-off",
       [&](auto* d) {
         Get<QCheckBox>("CutOff1", d).setChecked(true);
         Get<QTimeEdit>("CutOffFrom1", d).setTime(at(0, 30));
         Get<QTimeEdit>("CutOffTo1", d).setTime(at(4, 0));
       },
       [](auto& s) { s.channels[0].cutOff = planning::NightCutOff{30, 240}; }},
      {"a date exception, turned off and moved",
       [&](auto* d) {
         Click("AddException2", d);
         QTableWidget& table = Get<QTableWidget>("Exceptions2", d);
         table.item(0, 1)->setData(Qt::EditRole, QDate(2027, 1, 7));
         table.item(0, 2)->setCheckState(Qt::Unchecked);
       },
       [](auto& s) {
         s.channels[1].exceptions = {{{2027, 1, 1}, {2027, 1, 7}, false}};
       }},
      {"an exception added and removed",
       [&](auto* d) {
         Click("AddException3", d);
         Get<QTableWidget>("Exceptions3", d).setCurrentCell(0, 0);
         Click("RemoveException3", d);
       },
       [](auto&) {}},
  };
  for (const Case& c : cases) {
    auto editor = Open(Q(flash));
    Click("NewPlan", editor.get());
    Get<QSpinBox>("Year", editor.get()).setValue(2027);
    PlanSettings expected = planning::DefaultSettings(2027);
    c.edit(editor.get());
    c.expect(expected);
    EXPECT_EQ(editor->Settings(), expected) << c.what;
  }
}

TEST_F(EditorDialog, ChangingAChannelRebuildsThePlanAndItsNotes) {
  New2027();
  const planning::Intervals firstBefore = DayOnTimes(dialog->Plan().Days[100])[0];

  SetMode(2, ChannelMode::Fixed);
  Get<QTimeEdit>("FixedOn2").setTime(QTime(19, 0));
  Get<QTimeEdit>("FixedOff2").setTime(QTime(23, 0));
  EXPECT_TRUE(Get<QGroupBox>("Fixed2").isEnabled());
  EXPECT_FALSE(Get<QGroupBox>("Dusk2").isEnabled());
  for (std::size_t day : {0u, 100u, 365u}) {
    EXPECT_EQ(DayOnTimes(dialog->Plan().Days[day])[1], (planning::Intervals{{At(19), At(23)}})) << day;
  }

  Get<QCheckBox>("CutOff2").setChecked(true);
  Get<QTimeEdit>("CutOffFrom2").setTime(QTime(21, 0));
  Get<QTimeEdit>("CutOffTo2").setTime(QTime(22, 0));
  const ChannelTimes day = DayOnTimes(dialog->Plan().Days[100]);
  EXPECT_EQ(day[1], (planning::Intervals{{At(19), At(21)}, {At(22), At(23)}}));
  EXPECT_EQ(day[0], firstBefore) << "channel 1 is left as it was";

  EXPECT_TRUE(Get<QLabel>("ClockChanges").text().contains(QStringLiteral("UTC+03:00")));
  Get<QComboBox>("DaylightSaving").setCurrentIndex(1);
  const QString changes = Get<QLabel>("ClockChanges").text();
  EXPECT_TRUE(changes.contains(QStringLiteral("28 марта 2027 г. (день 86)"))) << changes.toStdString();
  EXPECT_TRUE(changes.contains(QStringLiteral("31 октября 2027 г. (день 303)"))) << changes.toStdString();
  EXPECT_TRUE(Get<QLabel>("DayNote").text().contains(QStringLiteral("день 365 повторяет 31 декабря")));
  Get<QSpinBox>("Year").setValue(2028);
  EXPECT_TRUE(Get<QLabel>("DayNote").text().contains(QStringLiteral("високосный")));
}

TEST_F(EditorDialog, WriteThenEditPlanRoundTripsTheSettings) {
  New2027();
  Get<QComboBox>("DaylightSaving").setCurrentIndex(1);
  Get<QSpinBox>("UtcOffset").setValue(120);
  Get<QDoubleSpinBox>("Latitude").setValue(59.9375);
  Get<QSpinBox>("OnOffset1").setValue(10);
  Get<QSpinBox>("OffOffset1").setValue(-5);
  Get<QComboBox>("Depression1").setCurrentIndex(2);
  Get<QDoubleSpinBox>("DepressionValue1").setValue(3.5);
  Get<QCheckBox>("CutOff1").setChecked(true);
  SetMode(2, ChannelMode::Fixed);
  Get<QTimeEdit>("FixedOn2").setTime(QTime(19, 0));
  Click("AddException2");
  Get<QTableWidget>("Exceptions2").item(0, 1)->setData(Qt::EditRole, QDate(2027, 1, 2));
  const PlanSettings written = dialog->Settings();

  Click("WritePlan");
  EXPECT_TRUE(fakes.boxes.empty());
  EXPECT_FALSE(dialog->Unwritten());
  ASSERT_TRUE(test::Exists(planning::SettingsPathFor(flash)));
  TYearPlan inFile;
  TStateCodes codes;
  ReadFlashFile(flash, inFile, codes);
  for (std::size_t day = 0; day < kDaysInPlan; ++day) {
    EXPECT_EQ(DayOnTimes(inFile.Days[day]), DayOnTimes(dialog->Plan().Days[day])) << day;
  }

  auto again = Open(Q(flash));
  Click("EditPlan", again.get());
  EXPECT_TRUE(fakes.boxes.empty());
  EXPECT_TRUE(again->Editing());
  EXPECT_FALSE(again->Unwritten());
  EXPECT_EQ(again->Settings(), written);
  EXPECT_EQ(Get<QSpinBox>("OnOffset1", again.get()).value(), 10);
  EXPECT_EQ(Get<QSpinBox>("OffOffset1", again.get()).value(), -5);
  EXPECT_TRUE(Get<QCheckBox>("CutOff1", again.get()).isChecked());
  EXPECT_EQ(Get<QComboBox>("Depression1", again.get()).currentIndex(), 2);
  EXPECT_DOUBLE_EQ(Get<QDoubleSpinBox>("DepressionValue1", again.get()).value(), 3.5);
  EXPECT_EQ(Get<QTableWidget>("Exceptions2", again.get()).rowCount(), 1);
  EXPECT_EQ(Get<QTimeEdit>("FixedOn2", again.get()).time(), QTime(19, 0));
}

TEST_F(EditorDialog, EditPlanWithoutUsableSettingsSaysSoAndChangesNothing) {
  test::WriteBytes(dir / "foreign.bin", test::WorkedFlashFile());
  test::WriteBytes(dir / "broken.bin", test::WorkedFlashFile());
  test::WriteBytes(planning::SettingsPathFor(dir / "broken.bin"), {'{', '"', 'y'});
  test::WriteBytes(dir / "deep.bin", test::WorkedFlashFile());
  PlanSettings deep = Year2027(DaylightSaving::None);
  deep.channels[0].depression = 40;
  planning::SaveSettings(planning::SettingsPathFor(dir / "deep.bin"), deep);
  const struct {
    std::string path;
    const char* said;
  } cases[] = {
      {dir / "foreign.bin", "нет файла параметров"},
      {dir / "missing.bin", "нет файла параметров"},
      {dir / "broken.bin", "Не удалось открыть параметры плана: файл параметров повреждён"},
      {dir / "deep.bin",
       "Не удалось открыть параметры плана: канал 1: погружение Солнца должно быть от -5° до 18° "
       "(указано 40°)"},
      {"", "Укажите flash-файл"},
  };
  New2027();
  Get<QDoubleSpinBox>("Latitude").setValue(43.1);
  const PlanSettings before = dialog->Settings();
  for (const auto& c : cases) {
    fakes.boxes.clear();
    Get<QLineEdit>("FlashPath").setText(Q(c.path));
    Click("EditPlan");
    ASSERT_EQ(fakes.boxes.size(), 1u) << c.path;
    EXPECT_TRUE(fakes.boxes[0].text.contains(QString::fromUtf8(c.said))) << fakes.boxes[0].text.toStdString();
    EXPECT_FALSE(fakes.boxes[0].text.contains(QStringLiteral("Invalid")))
        << "the reader's English stays out of the editor";
    EXPECT_EQ(dialog->Settings(), before) << c.path;
    EXPECT_TRUE(dialog->Editing());
    EXPECT_TRUE(dialog->Unwritten());
  }
}

TEST_F(EditorDialog, OkWritesUnwrittenChangesFirst) {
  New2027();
  SetMode(3, ChannelMode::Fixed);
  dialog->accept();
  EXPECT_TRUE(Accepted());
  EXPECT_TRUE(fakes.boxes.empty());
  EXPECT_EQ(dialog->FlashPath(), Q(flash));
  ASSERT_TRUE(test::Exists(flash));
  EXPECT_EQ(planning::LoadSettings(planning::SettingsPathFor(flash)), dialog->Settings());
}

TEST_F(EditorDialog, OkWithoutAPathAsksWhereToWrite) {
  Get<QLineEdit>("FlashPath").clear();
  New2027();

  fakes.fileAnswers = {std::nullopt};
  dialog->accept();
  EXPECT_FALSE(Accepted()) << "cancelling the save dialog keeps the editor open";
  ASSERT_EQ(fakes.fileDialogs.size(), 1u);
  EXPECT_EQ(fakes.fileDialogs[0].mode, QFileDialog::AcceptSave);
  EXPECT_EQ(fakes.fileDialogs[0].suffix, "bin");
  EXPECT_TRUE(dir.Entries().empty());

  const std::string chosen = dir / "chosen.bin";
  fakes.fileAnswers = {Q(chosen)};
  dialog->accept();
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(dialog->FlashPath(), QDir::toNativeSeparators(Q(chosen)));
  EXPECT_TRUE(test::Exists(chosen));
  EXPECT_TRUE(test::Exists(planning::SettingsPathFor(chosen)));
}

TEST_F(EditorDialog, OkStaysOpenWhenThePlanCannotBeWritten) {
  const std::string nowhere = dir / "missing/street.bin";
  Get<QLineEdit>("FlashPath").setText(Q(nowhere));
  New2027();
  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_EQ(fakes.boxes[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(fakes.boxes[0].text.startsWith(QStringLiteral("Не удалось записать план")));
  EXPECT_TRUE(dialog->Unwritten());
}

TEST_F(EditorDialog, SettingsWithAProblemAreNeitherPicturedNorWritten) {
  New2027();
  Click("AddException1");  // 1 January on all day
  const TYearPlan lastGood = dialog->Plan();
  Get<QTableWidget>("Exceptions1").item(0, 0)->setData(Qt::EditRole, QDate(2027, 3, 1));  // after "to"
  EXPECT_TRUE(Get<QLabel>("Status").text().contains(
      QStringLiteral("канал 1: исключение с 01.03.2027 по 01.01.2027 кончается раньше, чем начинается")))
      << Get<QLabel>("Status").text().toStdString();
  EXPECT_EQ(DayOnTimes(dialog->Plan().Days[0]), DayOnTimes(lastGood.Days[0]))
      << "the picture keeps the last plan that could be built";

  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.startsWith(QStringLiteral("План нельзя записать")));
  EXPECT_FALSE(test::Exists(flash));
}

TEST_F(EditorDialog, AFlashFileFromElsewhereIsReplacedOnlyWhenTheUserAgrees) {
  test::WriteBytes(flash, test::WorkedFlashFile());
  New2027();

  fakes.boxAnswers = {QMessageBox::No};
  EXPECT_FALSE(dialog->Write());
  EXPECT_EQ(test::ReadBytes(flash), test::WorkedFlashFile());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_EQ(fakes.boxes[0].icon, QMessageBox::Question);

  fakes.boxAnswers = {QMessageBox::Yes};
  EXPECT_TRUE(dialog->Write());
  EXPECT_NE(test::ReadBytes(flash), test::WorkedFlashFile());

  Get<QSpinBox>("Year").setValue(2028);
  EXPECT_TRUE(dialog->Write()) << "our own plan is written over without asking";
  EXPECT_EQ(fakes.boxes.size(), 2u);
}

TEST_F(EditorDialog, CancelAsksBeforeDroppingUnwrittenChanges) {
  dialog->reject();
  EXPECT_TRUE(fakes.boxes.empty()) << "nothing to lose";

  dialog = Open(Q(flash));
  New2027();
  fakes.boxAnswers = {QMessageBox::No, QMessageBox::Yes};
  bool rejected = false;
  QObject::connect(dialog.get(), &QDialog::rejected, [&] { rejected = true; });
  dialog->reject();
  EXPECT_FALSE(rejected);
  dialog->reject();
  EXPECT_TRUE(rejected);
  EXPECT_FALSE(test::Exists(flash));
}

TEST_F(EditorDialog, PickerStartsFromTheCurrentPathAndTakesTheChoice) {
  test::WriteBytes(flash, test::WorkedFlashFile());
  fakes.fileAnswers = {Q(dir / "other.bin")};
  Click("PickFlashFile");
  ASSERT_EQ(fakes.fileDialogs.size(), 1u);
  EXPECT_EQ(fakes.fileDialogs[0].mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(fakes.fileDialogs[0].folder, QDir(Q(dir.path())).absolutePath());
  EXPECT_EQ(fakes.fileDialogs[0].selected, QStringList{Q(flash)});
  EXPECT_EQ(dialog->FlashPath(), QDir::toNativeSeparators(Q(dir / "other.bin")));

  fakes.fileAnswers = {std::nullopt};
  Click("PickFlashFile");
  EXPECT_EQ(dialog->FlashPath(), QDir::toNativeSeparators(Q(dir / "other.bin")))
      << "cancelling the picker keeps the path";
}

TEST_F(EditorDialog, OkRefusesAPathCodePage1251CannotHold) {
  Get<QLineEdit>("FlashPath").setText(QStringLiteral("C:\\✓.bin"));
  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.contains(QStringLiteral("кодовой странице 1251")));
}

}  // namespace
}  // namespace l5::editor

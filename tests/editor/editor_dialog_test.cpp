// The stand-in plan editor's dialog, driven through its controls, with the
// modal boxes answered by the test.
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "editing/hours_text.h"
#include "editor/day_table_model.h"
#include "editor/number_field.h"
#include "editor/plan_editor_dialog.h"
#include "editor/year_picture.h"
#include "planning/day_csv.h"
#include "planning/places.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/year_builder.h"
#include "tests/editor/editor_fixtures.h"
#include "tests/planning/plan_fixtures.h"
#include "tests/qtshared/fake_dialogs.h"
#include "tests/support/test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace l5::editor {
namespace {

using planning::ChannelMode;
using planning::DaylightSaving;
using planning::PlanSettings;
using test::At;
using test::kHour;
using test::Pixel;
using test::Year2027;

// Decodes the bytes as UTF-8, the inverse of the toStdString() calls in the failure messages, so a
// path keeps its letters on the way from std::string to Qt and back.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Types `text` into `widget` key by key, as a keyboard of any layout would
// (QTest::keyClicks takes Latin letters alone).
void TypeKeys(QWidget* widget, const QString& text) {
  // Goes by UTF-16 unit, so "Санкт" becomes five presses and five releases; a letter that takes a
  // surrogate pair would arrive as two halves.
  for (const QChar ch : text) {
    // The key code stays 0 and the letter travels as the event's text, which is what a line edit
    // inserts. A shortcut looked up by key code does not match such a press.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    // sendEvent delivers at once and returns when the widget has handled the event, so both events
    // can live on the stack and the text has changed by the next line. It goes to `widget` whether
    // or not that has the focus.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// ---------------------------------------------------------------------------
// The dialog

class EditorDialog : public testing::Test {
 protected:
  // On a fixed day in June, so that a new plan's year does not depend on today.
  std::unique_ptr<PlanEditorDialog> Open(const QString& path) {
    // Each dialog opened here shares the fixture's one `fakes`. A test can therefore queue answers
    // after opening, and the boxes of a second dialog land in the same lists as those of the
    // first.
    auto opened = std::make_unique<PlanEditorDialog>(path, fakes);
    // Has to come before NewPlan is clicked, because today's date decides the new plan's year:
    // June gives the same year, December the next one.
    opened->SetToday(QDate(2027, 6, 15));
    return opened;
  }

  // Finds a child by object name and type together, in `in` or else in the fixture's dialog, so a
  // right name with the wrong T counts as missing too. The reference lives no longer than its
  // dialog: once a test assigns a new one to `dialog`, references taken before that dangle.
  template <class T>
  T& Get(const char* name, PlanEditorDialog* in = nullptr) {
    T* widget = (in ? in : dialog.get())->findChild<T*>(QString::fromLatin1(name));
    // Throwing lets the helper return a reference. GoogleTest reports the exception as a failure
    // of the test and names the widget, where a null pointer would crash the run.
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  // Works on a dialog that is not shown. QPushButton::click() does nothing on a disabled button,
  // so a click that should have had an effect shows up as a later check failing, not here.
  void Click(const char* name, PlanEditorDialog* in = nullptr) {
    Get<QPushButton>(name, in).click();
  }
  NumberField& Number(const char* name, PlanEditorDialog* in = nullptr) {
    return Get<NumberField>(name, in);
  }
  // Types or pastes `text` over the whole text of a number box.
  void Type(const char* name, const QString& text, PlanEditorDialog* in = nullptr) {
    // insert() replaces the selection, which is how the old text goes away, and it gives the box
    // no focus. The text is therefore not rewritten as it is when the user leaves the box:
    // "89,995" stays "89,995" with no degree sign.
    NumberField& box = Number(name, in);
    box.selectAll();
    box.insert(text);
  }

  // A new plan for 2027.
  void New2027() {
    // The fixture's June date already gives 2027. Setting the year as well pins it, since the
    // tests below count on this year's dates and day numbers. On a dialog with unwritten changes
    // NewPlan asks first, so such a test must queue an answer.
    Click("NewPlan");
    Get<QSpinBox>("Year").setValue(2027);
  }
  // `channel` counts from 1, as in the widget names, while settings.channels counts from 0:
  // SetMode(3, ...) changes channels[2]. A number other than 1 or 2 means channel 3.
  void SetMode(int channel, ChannelMode mode, PlanEditorDialog* in = nullptr) {
    auto& box = Get<QComboBox>(channel == 1 ? "Mode1" : channel == 2 ? "Mode2" : "Mode3", in);
    // Looks the mode up by the item's data, so the order of the list does not matter. findData()
    // gives -1 for a mode that is not in the list, which would leave the box with nothing chosen.
    box.setCurrentIndex(box.findData(static_cast<int>(mode)));
  }
  // False means "not accepted yet" as well as "rejected", because a QDialog's result starts out as
  // Rejected. The cancel test therefore listens to the signal instead.
  bool Accepted() const { return dialog->result() == QDialog::Accepted; }

  // The order of these four members matters. They are built from the top down: `flash` needs
  // `dir`, and Open() needs both `flash` and `fakes`. They are destroyed from the bottom up, so
  // the dialog goes before the fakes it uses.
  test::TempDir dir;
  // Just a path at first: no file is there until a test writes one, so a test can check that a
  // refused write left nothing behind.
  std::string flash = dir / "street.bin";
  test::FakeDialogs fakes;
  std::unique_ptr<PlanEditorDialog> dialog = Open(Q(flash));
};

// Checks the same defaults twice, once in Settings() and once in the controls that show them, so a
// control that was not filled in is caught even when the settings behind it are right.
TEST_F(EditorDialog, NewPlanFillsThePanelWithTheDefaults) {
  EXPECT_FALSE(Get<QGroupBox>("Settings").isEnabled()) << "nothing to edit yet";
  EXPECT_FALSE(Get<QPushButton>("WritePlan").isEnabled());

  Click("NewPlan");
  const int year = 2027;
  const PlanSettings defaults = planning::DefaultSettings(year);
  EXPECT_TRUE(Get<QGroupBox>("Settings").isEnabled());
  EXPECT_EQ(dialog->Settings(), defaults);
  EXPECT_EQ(Get<QSpinBox>("Year").value(), year);
  EXPECT_DOUBLE_EQ(Number("Latitude").Value(), defaults.latitude);
  // Numbers are shown the Russian way, with a decimal comma and their unit, though a point is
  // accepted when typing.
  EXPECT_EQ(Number("Latitude").text(), QStringLiteral("55,75°"));
  EXPECT_DOUBLE_EQ(Number("Longitude").Value(), defaults.longitude);
  EXPECT_EQ(Number("UtcOffset").text(), QStringLiteral("UTC+03:00"));
  EXPECT_EQ(Number("OnOffset1").text(), QStringLiteral("0"));
  EXPECT_EQ(Number("DepressionValue1").text(), QStringLiteral("0,833°"));
  EXPECT_EQ(Get<QComboBox>("Mode1").currentData().toInt(),
            static_cast<int>(defaults.channels[0].mode));
  EXPECT_EQ(Get<QComboBox>("Mode2").currentData().toInt(),
            static_cast<int>(defaults.channels[1].mode));
  EXPECT_EQ(Get<QComboBox>("Depression1").currentIndex(), 0) << "the standard depression";
  // The mode decides which of a channel's two groups is open: dusk for a channel that follows the
  // sun, fixed times for the other mode.
  EXPECT_TRUE(Get<QGroupBox>("Dusk1").isEnabled());
  EXPECT_FALSE(Get<QGroupBox>("Fixed1").isEnabled());

  EXPECT_TRUE(Get<YearPicture>("YearPicture").HasPlan());
  // Days count from 0 at 1 January, so day 100 of 2027 is 11 April. Channel 1 has on-times then by
  // default, and channel 2 has none.
  const ChannelTimes day = DayOnTimes(dialog->Plan().Points(100));
  EXPECT_FALSE(day[0].empty()) << "channel 1 lights the night";
  EXPECT_TRUE(day[1].empty());
  EXPECT_TRUE(dialog->Unwritten()) << "a new plan is not on disk yet";
  EXPECT_TRUE(Get<QLabel>("DayNote").text().contains(QStringLiteral("1 января %1 г.").arg(year)));
  // Making a plan where there was nothing to lose asks no question and reports no error.
  EXPECT_TRUE(fakes.boxes.empty());
}

// Each case makes one edit through the controls and describes the same edit on a plain
// PlanSettings. The two are compared whole, so a control that changes a neighbour's setting as
// well fails just like one that changes nothing.
TEST_F(EditorDialog, EachControlChangesItsOwnSetting) {
  using Edit = std::function<void(PlanEditorDialog*)>;
  using Expect = std::function<void(PlanSettings&)>;
  struct Case {
    const char* what;
    // Takes the dialog as an argument, since the loop below opens a new one for each case; the
    // fixture's own `dialog` is not touched here.
    Edit edit;
    // Applied to the defaults for 2027, so it states only what the edit should make different.
    Expect expect;
  };
  auto at = [](int h, int m) { return QTime(h, m); };
  const Case cases[] = {
      {"year", [&](auto* d) { Get<QSpinBox>("Year", d).setValue(2030); },
       [](auto& s) { s.year = 2030; }},
      {"latitude", [&](auto* d) { Type("Latitude", QStringLiteral("60,5"), d); },
       [](auto& s) { s.latitude = 60.5; }},
      {"longitude", [&](auto* d) { Type("Longitude", QStringLiteral("-30.25"), d); },
       [](auto& s) { s.longitude = -30.25; }},
      {"UTC offset", [&](auto* d) { Type("UtcOffset", QStringLiteral("+5:45"), d); },
       [](auto& s) { s.zone.utcOffsetMinutes = 345; }},
      {"daylight saving", [&](auto* d) { Get<QComboBox>("DaylightSaving", d).setCurrentIndex(1); },
       [](auto& s) { s.zone.daylightSaving = DaylightSaving::European; }},
      {"mode", [&](auto* d) { SetMode(3, ChannelMode::Fixed, d); },
       [](auto& s) { s.channels[2].mode = ChannelMode::Fixed; }},
      {"on offset", [&](auto* d) { Type("OnOffset1", QStringLiteral("15"), d); },
       [](auto& s) { s.channels[0].onOffsetMinutes = 15; }},
      {"off offset", [&](auto* d) { Type("OffOffset1", QStringLiteral("-20"), d); },
       [](auto& s) { s.channels[0].offOffsetMinutes = -20; }},
      {"civil twilight", [&](auto* d) { Get<QComboBox>("Depression1", d).setCurrentIndex(1); },
       [](auto& s) { s.channels[0].depression = planning::kCivilDepression; }},
      {"custom depression",
       [&](auto* d) {
         // Entry 2 is the user's own angle. It is chosen before the number is typed, because with
         // a named depression the value box is closed and shows that depression's angle.
         Get<QComboBox>("Depression2", d).setCurrentIndex(2);
         Type("DepressionValue2", QStringLiteral("4.5"), d);
       },
       [](auto& s) { s.channels[1].depression = 4.5; }},
      {"fixed times",
       [&](auto* d) {
         Get<QTimeEdit>("FixedOn3", d).setTime(at(19, 30));
         Get<QTimeEdit>("FixedOff3", d).setTime(at(23, 15));
       },
       [](auto& s) {
         // Fixed times are kept as minutes from midnight: 19:30 is 1170 and 23:15 is 1395.
         s.channels[2].fixedOnMinute = 19 * 60 + 30;
         s.channels[2].fixedOffMinute = 23 * 60 + 15;
       }},
      {"night cut-off",
       [&](auto* d) {
         Get<QCheckBox>("CutOff1", d).setChecked(true);
         Get<QTimeEdit>("CutOffFrom1", d).setTime(at(0, 30));
         Get<QTimeEdit>("CutOffTo1", d).setTime(at(4, 0));
       },
       [](auto& s) {
         // 00:30 is minute 30 and 04:00 is minute 240. The third member, the nights, is left at
         // its default, as the edit does not touch it.
         s.channels[0].cutOff = planning::NightCutOff{30, 240};
       }},
      {"a cut-off's nights, kept as its times change",
       [&](auto* d) {
         // The nights are changed before the time, to show that a later change of time does not
         // tick Saturday again.
         Get<QCheckBox>("CutOff2", d).setChecked(true);
         Get<QCheckBox>("CutOffNight2_sat", d).setChecked(false);
         Get<QTimeEdit>("CutOffTo2", d).setTime(at(6, 0));
       },
       [](auto& s) {
         // 60 is 01:00, the start a new cut-off gets, and 360 is the 06:00 set above. 0x3F has
         // bits 0 to 5 set and bit 6 clear, so bit 6 is Saturday's.
         s.channels[1].cutOff = planning::NightCutOff{60, 360, 0x3F};
       }},
      {"a date exception, turned off and moved",
       [&](auto* d) {
         // A new exception covers 1 January alone and is on. Column 0 is its first day, column 1
         // its last and column 2 the tick for on, so the two edits below give 1 to 7 January, off.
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
         // Makes the new row the current one, so that the Remove button has a row to work on. The
         // settings must then equal the untouched defaults, with an empty list of exceptions.
         Get<QTableWidget>("Exceptions3", d).setCurrentCell(0, 0);
         Click("RemoveException3", d);
       },
       [](auto&) {}},
  };
  for (const Case& c : cases) {
    // A new dialog for each case keeps the edits from adding up; otherwise the second case would
    // still carry the first one's year 2030.
    auto editor = Open(Q(flash));
    Click("NewPlan", editor.get());
    Get<QSpinBox>("Year", editor.get()).setValue(2027);
    PlanSettings expected = planning::DefaultSettings(2027);
    c.edit(editor.get());
    c.expect(expected);
    EXPECT_EQ(editor->Settings(), expected) << c.what;
  }
}

// The plan is read straight after the edits, with no wait for RebuildPending() to clear, so Plan()
// must already answer for the new settings.
TEST_F(EditorDialog, ChangingAChannelRebuildsThePlanAndItsNotes) {
  New2027();
  // Kept by value, to compare with after channel 2 has been changed several times.
  const planning::Intervals firstBefore = DayOnTimes(dialog->Plan().Points(100))[0];

  SetMode(2, ChannelMode::Fixed);
  Get<QTimeEdit>("FixedOn2").setTime(QTime(19, 0));
  Get<QTimeEdit>("FixedOff2").setTime(QTime(23, 0));
  EXPECT_TRUE(Get<QGroupBox>("Fixed2").isEnabled());
  EXPECT_FALSE(Get<QGroupBox>("Dusk2").isEnabled());
  // The first day, one in spring and the last entry: fixed times do not follow the sun, so the
  // three must be equal.
  for (std::size_t day : {0u, 100u, 365u}) {
    EXPECT_EQ(DayOnTimes(dialog->Plan().Points(day))[1], (planning::Intervals{{At(19), At(23)}}))
        << day;
  }

  // A cut-off inside the on-time splits it: 19:00 to 23:00 less 21:00 to 22:00 leaves 19:00 to
  // 21:00 and 22:00 to 23:00.
  Get<QCheckBox>("CutOff2").setChecked(true);
  Get<QTimeEdit>("CutOffFrom2").setTime(QTime(21, 0));
  Get<QTimeEdit>("CutOffTo2").setTime(QTime(22, 0));
  const ChannelTimes day = DayOnTimes(dialog->Plan().Points(100));
  EXPECT_EQ(day[1], (planning::Intervals{{At(19), At(21)}, {At(22), At(23)}}));
  EXPECT_EQ(day[0], firstBefore) << "channel 1 is left as it was";

  EXPECT_TRUE(Get<QLabel>("ClockChanges").text().contains(QStringLiteral("UTC+03:00")));
  // Entry 1 is the European rule, which changes the clocks on the last Sundays of March and
  // October.
  Get<QComboBox>("DaylightSaving").setCurrentIndex(1);
  const QString changes = Get<QLabel>("ClockChanges").text();
  // The day in brackets counts from 0: January and February take 59 days, so 1 March is day 59 and
  // 28 March is day 86. In the same way 1 October is day 273 and 31 October day 303.
  EXPECT_TRUE(changes.contains(QStringLiteral("28 марта 2027 г. (день 86)")))
      << changes.toStdString();
  EXPECT_TRUE(changes.contains(QStringLiteral("31 октября 2027 г. (день 303)")))
      << changes.toStdString();
  // The plan has 366 entries. In a year of 365 days 31 December is day 364, and entry 365 repeats
  // it; a leap year such as 2028 uses them all, and the note says that instead.
  EXPECT_TRUE(Get<QLabel>("DayNote").text().contains(QStringLiteral("31 декабря записано дважды")));
  Get<QSpinBox>("Year").setValue(2028);
  EXPECT_TRUE(Get<QLabel>("DayNote").text().contains(QStringLiteral("високосный")));
}

// Sets values that differ from the defaults, writes them, and opens them in a second dialog. That
// one has the files alone to go by, so a setting lost on the way would come back as its default.
TEST_F(EditorDialog, WriteThenEditPlanRoundTripsTheSettings) {
  New2027();
  Get<QComboBox>("DaylightSaving").setCurrentIndex(1);
  Type("UtcOffset", QStringLiteral("+2"));
  Type("Latitude", QStringLiteral("59.9375"));
  Type("OnOffset1", QStringLiteral("10"));
  Type("OffOffset1", QStringLiteral("-5"));
  Get<QComboBox>("Depression1").setCurrentIndex(2);
  // Typed with a comma here and with a point for the latitude above: both forms must give a
  // number.
  Type("DepressionValue1", QStringLiteral("3,5"));
  Get<QCheckBox>("CutOff1").setChecked(true);
  SetMode(2, ChannelMode::Fixed);
  Get<QTimeEdit>("FixedOn2").setTime(QTime(19, 0));
  Click("AddException2");
  Get<QTableWidget>("Exceptions2").item(0, 1)->setData(Qt::EditRole, QDate(2027, 1, 2));
  // Taken before the write, so a change that the write itself made to the settings would show in
  // the comparison with the second dialog.
  const PlanSettings written = dialog->Settings();

  Click("WritePlan");
  EXPECT_TRUE(fakes.boxes.empty());
  EXPECT_FALSE(dialog->Unwritten());
  ASSERT_TRUE(test::Exists(planning::SettingsPathFor(flash)));
  TYearPlan inFile;
  TStateCodes codes;
  ReadFlashFile(flash, inFile, codes);
  // Compares on-times and not raw entries: what matters is when each channel is lit on each of the
  // 366 days.
  for (std::size_t day = 0; day < kDaysInPlan; ++day) {
    EXPECT_EQ(DayOnTimes(inFile.Points(day)), DayOnTimes(dialog->Plan().Points(day))) << day;
  }

  auto again = Open(Q(flash));
  // The second dialog has no changes of its own, so it loads the plan without asking.
  Click("EditPlan", again.get());
  EXPECT_TRUE(fakes.boxes.empty());
  EXPECT_TRUE(again->Editing());
  EXPECT_FALSE(again->Unwritten());
  EXPECT_EQ(again->Settings(), written);
  EXPECT_EQ(Number("OnOffset1", again.get()).text(), QStringLiteral("10"));
  EXPECT_EQ(Number("OffOffset1", again.get()).text(), QStringLiteral("-5"));
  // Typed as "+2", the offset comes back in the box's full form, since the file holds the number
  // and not the text.
  EXPECT_EQ(Number("UtcOffset", again.get()).text(), QStringLiteral("UTC+02:00"));
  EXPECT_EQ(Number("Latitude", again.get()).text(), QStringLiteral("59,9375°"));
  EXPECT_TRUE(Get<QCheckBox>("CutOff1", again.get()).isChecked());
  // 3.5° is not one of the named angles, so the list must fall back to the entry for the user's
  // own angle when the plan is loaded.
  EXPECT_EQ(Get<QComboBox>("Depression1", again.get()).currentIndex(), 2);
  EXPECT_EQ(Number("DepressionValue1", again.get()).text(), QStringLiteral("3,5°"));
  EXPECT_EQ(Get<QTableWidget>("Exceptions2", again.get()).rowCount(), 1);
  EXPECT_EQ(Get<QTimeEdit>("FixedOn2", again.get()).time(), QTime(19, 0));
}

// Each path leads to settings that cannot be used, for a different reason, and must give one box
// and leave the plan being edited as it was.
TEST_F(EditorDialog, EditPlanWithoutUsableSettingsSaysSoAndChangesNothing) {
  // A flash file with no settings file beside it. It gets the same message as missing.bin, where
  // there is no flash file either.
  test::WriteBytes(dir / "foreign.bin", test::WorkedFlashFile());
  test::WriteBytes(dir / "broken.bin", test::WorkedFlashFile());
  // JSON that breaks off inside its first key, so it cannot be parsed.
  test::WriteBytes(planning::SettingsPathFor(dir / "broken.bin"), {'{', '"', 'y'});
  test::WriteBytes(dir / "deep.bin", test::WorkedFlashFile());
  PlanSettings deep = Year2027(DaylightSaving::None);
  // Well-formed settings with one value out of range: 40° where -5° to 18° is allowed.
  // SaveSettings writes them as they are, and the refusal comes when the editor opens them.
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
  // Makes the plan differ from the defaults, so that a plan silently replaced by a new one would
  // be noticed.
  Type("Latitude", QStringLiteral("43,1"));
  const PlanSettings before = dialog->Settings();
  for (const auto& c : cases) {
    // Emptied for each path, so that boxes[0] is this path's message.
    fakes.boxes.clear();
    Get<QLineEdit>("FlashPath").setText(Q(c.path));
    Click("EditPlan");
    // One box, though the plan has unwritten changes: the settings are found unusable before the
    // question about dropping the changes is put. ASSERT, because the next lines read boxes[0].
    ASSERT_EQ(fakes.boxes.size(), 1u) << c.path;
    EXPECT_TRUE(fakes.boxes[0].text.contains(QString::fromUtf8(c.said)))
        << fakes.boxes[0].text.toStdString();
    EXPECT_FALSE(fakes.boxes[0].text.contains(QStringLiteral("Invalid")))
        << "the reader's English stays out of the editor";
    EXPECT_EQ(dialog->Settings(), before) << c.path;
    EXPECT_TRUE(dialog->Editing());
    // The failed opening must not count the plan as written, or closing the dialog would drop it
    // without a question.
    EXPECT_TRUE(dialog->Unwritten());
  }
}

// Nothing clicks WritePlan here: accept() itself has to write both files before it closes the
// dialog.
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
  // With no path to write to, accept() has to ask for one.
  Get<QLineEdit>("FlashPath").clear();
  New2027();

  // An empty optional stands for a file dialog that the user cancelled.
  fakes.fileAnswers = {std::nullopt};
  dialog->accept();
  EXPECT_FALSE(Accepted()) << "cancelling the save dialog keeps the editor open";
  ASSERT_EQ(fakes.fileDialogs.size(), 1u);
  EXPECT_EQ(fakes.fileDialogs[0].mode, QFileDialog::AcceptSave);
  EXPECT_EQ(fakes.fileDialogs[0].suffix, "bin");
  // Neither the flash file nor its settings may exist after a cancelled save.
  EXPECT_TRUE(dir.Entries().empty());

  const std::string chosen = dir / "chosen.bin";
  fakes.fileAnswers = {Q(chosen)};
  dialog->accept();
  EXPECT_TRUE(Accepted());
  // The chosen path is shown with the platform's own separators, so the expected one goes through
  // the same conversion.
  EXPECT_EQ(dialog->FlashPath(), QDir::toNativeSeparators(Q(chosen)));
  EXPECT_TRUE(test::Exists(chosen));
  EXPECT_TRUE(test::Exists(planning::SettingsPathFor(chosen)));
}

TEST_F(EditorDialog, OkStaysOpenWhenThePlanCannotBeWritten) {
  // The folder "missing" does not exist and is not made for the user, so the write fails on any
  // system.
  const std::string nowhere = dir / "missing/street.bin";
  Get<QLineEdit>("FlashPath").setText(Q(nowhere));
  New2027();
  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_EQ(fakes.boxes[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(fakes.boxes[0].text.startsWith(QStringLiteral("Не удалось записать план")));
  // Still unwritten after the failure, so the user can correct the path and press OK again, and
  // Cancel still asks.
  EXPECT_TRUE(dialog->Unwritten());
}

TEST_F(EditorDialog, SettingsWithAProblemAreNeitherPicturedNorWritten) {
  New2027();
  Click("AddException1");  // 1 January on all day
  // A copy, not a reference: the dialog's own plan may be rebuilt by the edit that follows.
  const TYearPlan lastGood = dialog->Plan();
  // Moves the first day to 1 March while the last stays at 1 January, which gives a range that
  // ends before it starts.
  Get<QTableWidget>("Exceptions1")
      .item(0, 0)
      ->setData(Qt::EditRole, QDate(2027, 3, 1));  // after "to"
  EXPECT_TRUE(Get<QLabel>("Status").text().contains(QStringLiteral(
      "канал 1: исключение с 01.03.2027 по 01.01.2027 кончается раньше, чем начинается")))
      << Get<QLabel>("Status").text().toStdString();
  // Day 0 is 1 January, the one day the exception covered when the settings were last right.
  EXPECT_EQ(DayOnTimes(dialog->Plan().Points(0)), DayOnTimes(lastGood.Points(0)))
      << "the picture keeps the last plan that could be built";
  // The same words in both places, so the picture and the status line cannot give different
  // reasons.
  EXPECT_EQ(Get<YearPicture>("YearPicture").StaleReason(), Get<QLabel>("Status").text())
      << "and says over it that it is out of date, and why";

  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.startsWith(QStringLiteral("План нельзя записать")));
  // The settings are checked before a file is touched, so a refused OK leaves no half-written
  // plan.
  EXPECT_FALSE(test::Exists(flash));
}

// A flash file without settings beside it was not made by this editor, so replacing it takes the
// user's consent.
TEST_F(EditorDialog, AFlashFileFromElsewhereIsReplacedOnlyWhenTheUserAgrees) {
  test::WriteBytes(flash, test::WorkedFlashFile());
  New2027();

  fakes.boxAnswers = {QMessageBox::No};
  EXPECT_FALSE(dialog->Write());
  // After a No the file must be the same byte for byte.
  EXPECT_EQ(test::ReadBytes(flash), test::WorkedFlashFile());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_EQ(fakes.boxes[0].icon, QMessageBox::Question);

  fakes.boxAnswers = {QMessageBox::Yes};
  EXPECT_TRUE(dialog->Write());
  EXPECT_NE(test::ReadBytes(flash), test::WorkedFlashFile());

  // The settings file written with the first plan now lies beside the flash file, so this write
  // asks nothing and the count below stays at the two questions before it.
  Get<QSpinBox>("Year").setValue(2028);
  EXPECT_TRUE(dialog->Write()) << "our own plan is written over without asking";
  EXPECT_EQ(fakes.boxes.size(), 2u);
}

TEST_F(EditorDialog, CancelAsksBeforeDroppingUnwrittenChanges) {
  dialog->reject();
  EXPECT_TRUE(fakes.boxes.empty()) << "nothing to lose";

  // The first dialog has been rejected, so the second half of the test needs a new one.
  dialog = Open(Q(flash));
  New2027();
  // The answers are used in order: the first reject() gets No and stays open, the second gets Yes
  // and closes.
  fakes.boxAnswers = {QMessageBox::No, QMessageBox::Yes};
  bool rejected = false;
  // The signal tells the two apart; result() cannot, as it is Rejected from the start.
  QObject::connect(dialog.get(), &QDialog::rejected, [&] { rejected = true; });
  dialog->reject();
  EXPECT_FALSE(rejected);
  dialog->reject();
  EXPECT_TRUE(rejected);
  EXPECT_FALSE(test::Exists(flash));
}

TEST_F(EditorDialog, PickerStartsFromTheCurrentPathAndTakesTheChoice) {
  // The file must exist for the picker to have something to select when it opens.
  test::WriteBytes(flash, test::WorkedFlashFile());
  fakes.fileAnswers = {Q(dir / "other.bin")};
  Click("PickFlashFile");
  ASSERT_EQ(fakes.fileDialogs.size(), 1u);
  EXPECT_EQ(fakes.fileDialogs[0].mode, QFileDialog::AcceptOpen);
  // The picker opens in the folder of the current path with that file selected, so the user starts
  // next to the plan in use.
  EXPECT_EQ(fakes.fileDialogs[0].folder, QDir(Q(dir.path())).absolutePath());
  EXPECT_EQ(fakes.fileDialogs[0].selected, QStringList{Q(flash)});
  EXPECT_EQ(dialog->FlashPath(), QDir::toNativeSeparators(Q(dir / "other.bin")));

  fakes.fileAnswers = {std::nullopt};
  Click("PickFlashFile");
  EXPECT_EQ(dialog->FlashPath(), QDir::toNativeSeparators(Q(dir / "other.bin")))
      << "cancelling the picker keeps the path";
}

TEST_F(EditorDialog, OkRefusesAPathCodePage1251CannotHold) {
  // The check mark has no place in code page 1251. No plan has been made, so the one box below
  // comes from the path alone.
  Get<QLineEdit>("FlashPath").setText(QStringLiteral("C:\\✓.bin"));
  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.contains(QStringLiteral("кодовой странице 1251")));
}

// ---------------------------------------------------------------------------
// Numbers as typed and pasted

TEST_F(EditorDialog, NumbersAreTakenAsTypedOrPastedAndAWrongOneIsShownNotChanged) {
  // The box is rewritten when it loses the focus, and the focus moves only in an active window, so
  // this test needs the dialog shown and active.
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  New2027();
  struct Case {
    const char* box;
    QString input;
    bool pasted;     // else typed key by key
    QString shown;   // the box's text once left with Tab
    double setting;  // what the plan then holds, when the number is right
    QString says;    // in the box's tool tip, on the status line and when writing; empty when right
  };
  // Degrees and minutes are worked out here in the same way: 59°56′ is 59 + 56/60 = 59.933333, and
  // 30°19′ is 30 + 19/60 = 30.316667. In the wrong cases `setting` is not looked at, so its 0
  // means nothing.
  const Case cases[] = {
      {"Latitude", QStringLiteral("59.94"), false, QStringLiteral("59,94°"), 59.94, {}},
      {"Latitude", QStringLiteral("59,94"), false, QStringLiteral("59,94°"), 59.94, {}},
      {"Latitude",
       QStringLiteral("59°56′N"),
       true,
       QStringLiteral("59,933333°"),
       59 + 56 / 60.0,
       {}},
      {"Longitude",
       QStringLiteral("30°19′E"),
       true,
       QStringLiteral("30,316667°"),
       30 + 19 / 60.0,
       {}},
      {"Latitude", QStringLiteral("95"), false, QStringLiteral("95"), 0,
       QStringLiteral("Широта: «95» — вне пределов, можно от -90 до 90°")},
      {"Longitude", QStringLiteral("-200"), false, QStringLiteral("-200"), 0,
       QStringLiteral("Долгота: «-200» — вне пределов, можно от -180 до 180°")},
      {"Latitude", QStringLiteral("59,9,4"), false, QStringLiteral("59,9,4"), 0,
       QStringLiteral("Широта: «59,9,4» — не число")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.toStdString());
    NumberField& box = Number(c.box);
    box.setFocus();
    box.selectAll();
    if (c.pasted) {
      box.insert(c.input);
    } else {
      QTest::keyClicks(&box, c.input);
    }
    // Leaving the box is what puts a right number into its full form, such as "59.94" into
    // "59,94°". A wrong one must stay as it was typed, so the user can see and mend it.
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_FALSE(box.hasFocus());
    EXPECT_EQ(box.text(), c.shown);
    const QString status = Get<QLabel>("Status").text();
    // A case with words in `says` is a wrong number, and an empty `says` means a right one.
    EXPECT_EQ(box.Wrong(), !c.says.isEmpty());
    if (c.says.isEmpty()) {
      // The tolerance allows for the rounding of minutes into a fraction of a degree.
      EXPECT_NEAR(std::string(c.box) == "Latitude" ? dialog->Settings().latitude
                                                   : dialog->Settings().longitude,
                  c.setting, 1e-9);
      EXPECT_FALSE(status.contains(QStringLiteral("Ошибка"))) << status.toStdString();
    } else {
      EXPECT_TRUE(box.toolTip().contains(c.says)) << box.toolTip().toStdString();
      EXPECT_TRUE(status.contains(c.says)) << status.toStdString();
      EXPECT_FALSE(box.styleSheet().isEmpty()) << "a red frame";
      // Earlier wrong cases left their boxes here, and the checks below expect one.
      fakes.boxes.clear();
      EXPECT_FALSE(dialog->Write());
      ASSERT_EQ(fakes.boxes.size(), 1u);
      EXPECT_TRUE(fakes.boxes[0].text.contains(c.says));
      // No case writes successfully, so the path has to stay empty through the whole loop.
      EXPECT_FALSE(test::Exists(flash));
    }
    // 10 lies inside the limits of both latitude and longitude. A box left wrong would put its
    // message on the status line during the next case.
    Type(c.box, QStringLiteral("10"));  // right again for the next case
    EXPECT_FALSE(box.Wrong());
    EXPECT_TRUE(box.styleSheet().isEmpty());
  }
}

TEST_F(EditorDialog, AWrongNumberKeepsThePlanUnwrittenUntilItIsRight) {
  New2027();
  // Offsets are whole minutes, so 10,5 is a number but not one this box can take.
  Type("OnOffset1", QStringLiteral("10,5"));
  const QString said =
      QStringLiteral("Включение после заката (канал 1): «10,5» — нужно целое число");
  EXPECT_TRUE(Get<QLabel>("Status").text().contains(said))
      << Get<QLabel>("Status").text().toStdString();
  // The reason on the picture names the box, the channel and the text as typed, as the status line
  // does.
  EXPECT_TRUE(Get<YearPicture>("YearPicture").StaleReason().contains(said));

  dialog->accept();
  EXPECT_FALSE(Accepted());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.startsWith(QStringLiteral("План нельзя записать: ") + said));
  EXPECT_FALSE(test::Exists(flash));

  Type("OnOffset1", QStringLiteral("11"));
  // The mark goes away with the correction itself; the test does not wait for the pause in typing.
  EXPECT_TRUE(Get<YearPicture>("YearPicture").StaleReason().isEmpty());
  dialog->accept();
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(planning::LoadSettings(planning::SettingsPathFor(flash)).channels[0].onOffsetMinutes,
            11);
}

TEST_F(EditorDialog, AWrongBoxThatIsClosedShowsItsSettingAgain) {
  New2027();
  Get<QComboBox>("Depression1").setCurrentIndex(2);
  // 25° is beyond the limit of 18° for the Sun's depression.
  Type("DepressionValue1", QStringLiteral("25"));
  EXPECT_TRUE(Number("DepressionValue1").Wrong());
  // Back to a named depression: the box closes, and with it its problem.
  Get<QComboBox>("Depression1").setCurrentIndex(1);
  // A closed box cannot be corrected by the user, so it must not go on blocking the plan with its
  // wrong text; it shows the angle of the chosen depression instead.
  EXPECT_FALSE(Number("DepressionValue1").isEnabled());
  EXPECT_FALSE(Number("DepressionValue1").Wrong());
  EXPECT_EQ(Number("DepressionValue1").text(), QStringLiteral("6°"));
  EXPECT_FALSE(Get<QLabel>("Status").text().contains(QStringLiteral("Ошибка")));
  // The typed 25 must not linger anywhere that would still stop a write.
  EXPECT_TRUE(dialog->Write());
}

// Up and Down step by an amount that fits the box: an hour for the UTC offset, 0.01° for the
// latitude.
TEST_F(EditorDialog, ArrowKeysStepANumberButNotPastItsLimits) {
  New2027();
  NumberField& offset = Number("UtcOffset");
  // From the default UTC+03:00, 180 minutes, one step up gives 240.
  QTest::keyClick(&offset, Qt::Key_Up);
  EXPECT_EQ(offset.text(), QStringLiteral("UTC+04:00"));
  EXPECT_EQ(dialog->Settings().zone.utcOffsetMinutes, 240);
  Type("Latitude", QStringLiteral("89,995"));
  // A step up from 89.995 would give 90.005, past the limit of 90, so the key does nothing. The
  // value is not pulled to 90 either: both the text and the setting stay.
  QTest::keyClick(&Number("Latitude"), Qt::Key_Up);
  EXPECT_EQ(Number("Latitude").text(), QStringLiteral("89,995"));
  EXPECT_DOUBLE_EQ(dialog->Settings().latitude, 89.995);
  // Down is still allowed from there: 89.995 - 0.01 = 89.985.
  QTest::keyClick(&Number("Latitude"), Qt::Key_Down);
  EXPECT_DOUBLE_EQ(dialog->Settings().latitude, 89.985);
}

// ---------------------------------------------------------------------------
// The place and the zone by name

TEST_F(EditorDialog, APlaceIsPickedFromTheTownsItsNameBeginsWith) {
  // Without the data on towns the offers below would be empty, so this stops with a clear reason
  // instead of failing further on.
  ASSERT_TRUE(planning::PlaceSearchAvailable());
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  New2027();
  auto& place = Get<QLineEdit>("Place");
  auto* offers = dialog->findChild<QCompleter*>(QStringLiteral("PlaceOffers"));
  ASSERT_NE(offers, nullptr);
  place.setFocus();

  TypeKeys(&place, QStringLiteral("Санкт"));
  // The offers must be there as soon as the last letter is in, as the test does not wait for them.
  ASSERT_GE(offers->model()->rowCount(), 1);
  const QString first = offers->model()->index(0, 0).data().toString();
  EXPECT_EQ(first, QStringLiteral("Санкт-Петербург, Санкт-Петербург, Россия"));
  ASSERT_TRUE(offers->popup()->isVisible());
  // While the list is open it takes the keys, so these go to the popup: Down moves to the first
  // offer and Return takes it.
  QTest::keyClick(offers->popup(), Qt::Key_Down);
  QTest::keyClick(offers->popup(), Qt::Key_Return);

  const PlanSettings& picked = dialog->Settings();
  // The tolerance leaves room for the town's coordinates being more exact than the two decimals
  // given here.
  EXPECT_NEAR(picked.latitude, 59.94, 0.01);
  EXPECT_NEAR(picked.longitude, 30.31, 0.01);
  EXPECT_EQ(picked.zone, planning::NamedZone("Europe/Moscow"));
  EXPECT_EQ(Q(picked.place), first);
  EXPECT_EQ(place.text(), first);
  // Picking a town fills in the latitude box and the zone list too, so what is seen agrees with
  // the settings.
  EXPECT_DOUBLE_EQ(Number("Latitude").Value(), picked.latitude);
  EXPECT_EQ(Get<QComboBox>("Zone").currentData().toString(), QStringLiteral("Europe/Moscow"));
  EXPECT_TRUE(dialog->Unwritten());

  // A name no town has offers nothing, and Enter says so and changes nothing.
  place.selectAll();
  TypeKeys(&place, QStringLiteral("Qxzqxz"));
  EXPECT_EQ(offers->model()->rowCount(), 0);
  EXPECT_FALSE(offers->popup()->isVisible());
  // The popup is closed, so this Return goes to the place box itself, which has no offer to take.
  QTest::keyClick(&place, Qt::Key_Return);
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.contains(QStringLiteral("«Qxzqxz» не найден")));
  // The text that found nothing stays in the box until the focus leaves it; the settings keep the
  // last town chosen.
  EXPECT_EQ(Q(dialog->Settings().place), first);
  Number("Latitude").setFocus();  // leaving the box puts the place's name back
  EXPECT_EQ(place.text(), first);

  // Coordinates typed by hand keep the name only as a label of the spot.
  Type("Latitude", QStringLiteral("59,90"));
  EXPECT_DOUBLE_EQ(dialog->Settings().latitude, 59.9);
  EXPECT_EQ(Q(dialog->Settings().place), first);
  EXPECT_EQ(dialog->Settings().zone.name, "Europe/Moscow");

  // Enter without choosing takes the first offer, in Latin spelling too.
  place.selectAll();
  TypeKeys(&place, QStringLiteral("novosibirsk"));
  // With the list hidden, Return reaches the place box and not an offer in the list.
  offers->popup()->hide();
  QTest::keyClick(&place, Qt::Key_Return);
  EXPECT_EQ(dialog->Settings().zone.name, "Asia/Novosibirsk");
  EXPECT_NEAR(dialog->Settings().latitude, 55.04, 0.02);
}

// The zone list, the offset box and the daylight saving list describe one setting between them.
// The test changes each in turn and checks that the other two follow.
TEST_F(EditorDialog, AZoneByNameRoundTripsAndATypedOffsetOrRuleMakesItManual) {
  New2027();
  auto& zone = Get<QComboBox>("Zone");
  auto& saving = Get<QComboBox>("DaylightSaving");
  // Found by its data, the zone's name in the time zone database, since the visible text also
  // carries the offset.
  const int berlin = zone.findData(QStringLiteral("Europe/Berlin"));
  ASSERT_GE(berlin, 0);
  EXPECT_EQ(zone.itemText(berlin), QStringLiteral("Europe/Berlin — UTC+1"));
  EXPECT_EQ(zone.itemText(zone.findData(QStringLiteral("Asia/Kolkata"))),
            QStringLiteral("Asia/Kolkata — UTC+5:30"));
  // On 1 January Sydney is on summer time, UTC+11. The list must show UTC+10, so the offset cannot
  // simply be read off at the start of the year.
  EXPECT_EQ(zone.itemText(zone.findData(QStringLiteral("Australia/Sydney"))),
            QStringLiteral("Australia/Sydney — UTC+10"))
      << "its standard time, not the southern summer of 1 January";

  zone.setCurrentIndex(berlin);
  EXPECT_EQ(dialog->Settings().zone, planning::NamedZone("Europe/Berlin"));
  EXPECT_EQ(Number("UtcOffset").text(), QStringLiteral("UTC+01:00"));
  EXPECT_EQ(saving.currentIndex(), -1) << "the database's rule, not one of the list";
  EXPECT_EQ(
      Get<QLabel>("ClockChanges").text(),
      QStringLiteral("Перевод часов: на летнее время — 28 марта 2027 г. (день 86), на зимнее — "
                     "31 октября 2027 г. (день 303)."));

  Click("WritePlan");
  auto again = Open(Q(flash));
  Click("EditPlan", again.get());
  EXPECT_EQ(again->Settings().zone, planning::NamedZone("Europe/Berlin"));
  EXPECT_EQ(Get<QComboBox>("Zone", again.get()).currentData().toString(),
            QStringLiteral("Europe/Berlin"));
  // The zone's own rule must come back from the file as a named zone, not turned into the European
  // entry that happens to change the clocks on the same days.
  EXPECT_EQ(Get<QComboBox>("DaylightSaving", again.get()).currentIndex(), -1);

  // Editing the offset switches to the manual zone, so that the list and the
  // box never disagree.
  Type("UtcOffset", QStringLiteral("+2"));
  // A typed "+2" gives 120 minutes and no daylight saving: the named zone's rule is dropped along
  // with its name.
  EXPECT_EQ(dialog->Settings().zone, planning::TimeZone(120, DaylightSaving::None));
  // Entry 0 is the manual zone.
  EXPECT_EQ(zone.currentIndex(), 0);
  EXPECT_EQ(zone.currentText(), QStringLiteral("Смещение от UTC"));
  EXPECT_EQ(saving.currentData().toInt(), static_cast<int>(DaylightSaving::None));

  // So does choosing a rule, from the named zone's standard offset.
  zone.setCurrentIndex(berlin);
  saving.setCurrentIndex(saving.findData(static_cast<int>(DaylightSaving::European)));
  // Berlin's standard offset is 60 minutes. It is kept, and the chosen rule takes the place of the
  // zone's own.
  EXPECT_EQ(dialog->Settings().zone, planning::TimeZone(60, DaylightSaving::European));
  EXPECT_EQ(zone.currentIndex(), 0);

  // A zone whose clocks stay put says so, with its offset.
  zone.setCurrentIndex(zone.findData(QStringLiteral("Asia/Tokyo")));
  EXPECT_EQ(Get<QLabel>("ClockChanges").text(),
            QStringLiteral("Часы не переводятся: весь год UTC+09:00."));
  EXPECT_EQ(Number("UtcOffset").text(), QStringLiteral("UTC+09:00"));
}

// ---------------------------------------------------------------------------
// The table of days

// A channel's cell of the day table read back into on-times.
planning::Intervals ReadOnTimes(const QString& text) {
  // The two states with no clock times in their text: off gives no stretch at all, and on all day
  // gives one from 0 to the end of the day.
  if (text == QStringLiteral("выключен")) return {};
  if (text == QStringLiteral("весь день")) return {{0, kTicksPerDay}};
  planning::Intervals on;
  // Turns "hh:mm" into ticks, 30 to the minute: "22:30" is 22 hours and 900 ticks. "24:00" needs
  // no special case and comes out as the end of the day.
  auto ticks = [](const QString& clock) {
    const QStringList parts = clock.split(QLatin1Char(':'));
    return static_cast<std::uint32_t>(parts.value(0).toInt() * kHour + parts.value(1).toInt() * 30);
  };
  for (const QString& stretch : text.split(QStringLiteral(", "))) {
    // The two ends are joined by an en dash, not a hyphen.
    const QStringList ends = stretch.split(QChar(0x2013));
    // The failure is recorded but the reading goes on. value() below gives an empty string where
    // an end is missing, which counts as 0, so a badly formed cell does not crash the test.
    if (ends.size() != 2) ADD_FAILURE() << "not a stretch: " << stretch.toStdString();
    on.emplace_back(ticks(ends.value(0)), ticks(ends.value(1)));
  }
  return on;
}

// Checks the table's text against a plan built apart from the dialog, first as set up and again
// after further changes.
TEST_F(EditorDialog, TheTableShowsTheDaysOfThePlanAndFollowsEachChange) {
  New2027();
  SetMode(2, ChannelMode::Fixed);
  Get<QTimeEdit>("FixedOn2").setTime(QTime(22, 30));
  Get<QCheckBox>("CutOff2").setChecked(true);  // 01:00 to 05:00: two stretches a night
  Click("AddException3");                      // on all day on 1 January
  // One model is read from start to end, so the dialog has to refill it when the year is rebuilt;
  // putting another in its place would leave this reference behind.
  const QAbstractItemModel& table = *Get<QTableView>("DayTable").model();
  ASSERT_EQ(table.rowCount(), static_cast<int>(kDaysInPlan));

  auto agrees = [&](const char* when) {
    // Against the plan the settings make, built here by the planning library.
    const auto days = planning::PlanOnTimes(planning::BuildYearPlan(dialog->Settings()));
    // Both ends of the year, two days between, and days 86 and 303, when the clocks change once
    // the zone is Berlin. Entry 364 is 31 December and 365 its repeat.
    for (int day : {0, 1, 86, 175, 303, 364, 365}) {
      const planning::PlanDate date = planning::DateOfIndex(2027, day);
      EXPECT_EQ(table.index(day, DayTableModel::kDate).data().toString(),
                QDate(date.year, date.month, date.day).toString(QStringLiteral("dd.MM.yyyy")))
          << when << " day " << day;
      for (int c = 0; c < kChannels; ++c) {
        EXPECT_EQ(ReadOnTimes(table.index(day, DayTableModel::kFirstChannel + c).data().toString()),
                  days[day][c])
            << when << " day " << day << " channel " << c + 1;
      }
    }
  };
  // qWaitFor runs the event loop while it waits, which the delayed rebuild needs in order to
  // happen. It gives up after its time limit and returns false.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->RebuildPending(); }));
  agrees("at first");
  // The exception added to channel 3 covers 1 January alone, so day 0 is on throughout and day 1
  // is back to off.
  EXPECT_EQ(table.index(0, DayTableModel::kFirstChannel + 2).data().toString(),
            QStringLiteral("весь день"));
  EXPECT_EQ(table.index(1, DayTableModel::kFirstChannel + 2).data().toString(),
            QStringLiteral("выключен"));
  // On from 22:30 to 06:00 passes midnight, so each day shows the end of one night and the start
  // of the next. The cut-off from 01:00 to 05:00 then splits the morning part in two.
  EXPECT_EQ(table.index(100, DayTableModel::kFirstChannel + 1).data().toString(),
            QStringLiteral("00:00–01:00, 05:00–06:00, 22:30–24:00"));
  // The heading counts on to 365 while the date beside it repeats 31 December.
  EXPECT_EQ(table.headerData(365, Qt::Vertical).toInt(), 365);
  EXPECT_EQ(table.index(365, DayTableModel::kDate).data().toString(), QStringLiteral("31.12.2027"));

  // The table follows once the typing pauses, by itself.
  const QString before = table.index(100, DayTableModel::kFirstChannel).data().toString();
  Type("Latitude", QStringLiteral("65"));
  Get<QComboBox>("Zone").setCurrentIndex(
      Get<QComboBox>("Zone").findData(QStringLiteral("Europe/Berlin")));
  EXPECT_TRUE(dialog->RebuildPending());
  // No events have run since the edit, so the table must still show the old year; this proves that
  // the change seen below comes from the delayed rebuild.
  EXPECT_EQ(table.index(100, DayTableModel::kFirstChannel).data().toString(), before);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->RebuildPending(); }));
  // Guards against a table that was never refilled but happened to pass the comparison.
  EXPECT_NE(table.index(100, DayTableModel::kFirstChannel).data().toString(), before);
  agrees("after changes");
}

// The picture and the table share one selected day. The test moves it from either side and then
// changes the plan under it.
TEST_F(EditorDialog, AClickInThePictureSelectsTheDaysRowAndARowMarksItsDay) {
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  New2027();
  dialog->resize(1600, 800);      // a pixel or more a day
  QApplication::processEvents();  // the layout the new plan's texts ask for
  auto& picture = Get<YearPicture>("YearPicture");
  auto& table = Get<QTableView>("DayTable");
  const QRect area = picture.PictureRect();
  // With fewer pixels than days, two days would share a column and a click could not tell them
  // apart.
  ASSERT_GE(area.width(), 366);
  // The left edge of a day's column. In an area 732 pixels wide, day 100 starts 100 * 732 / 366 =
  // 200 pixels from the left.
  auto columnOf = [&](int day) { return area.left() + area.width() * day / 366; };

  // Halfway between this column and the next, 201 in that example, so rounding at the edges cannot
  // move the click to a neighbouring day.
  const int x = (columnOf(100) + columnOf(101)) / 2;
  QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(x, area.center().y()));
  EXPECT_EQ(table.currentIndex().row(), 100);
  EXPECT_EQ(table.selectionModel()->selectedRows().value(0).row(), 100);
  EXPECT_EQ(picture.SelectedDay(), 100);

  table.selectRow(200);
  EXPECT_EQ(picture.SelectedDay(), 200);
  const QImage shown = picture.grab().toImage();
  // The grabbed image is in device pixels and the layout in logical ones; on a screen at 200 %
  // each position has to be doubled.
  const qreal ratio = shown.devicePixelRatio();
  // One pixel to the left of the day's own column, where the marker's frame is drawn.
  const QPoint edge(static_cast<int>((columnOf(200) - 1) * ratio),
                    static_cast<int>(area.center().y() * ratio));
  EXPECT_EQ(Pixel(shown, edge.x(), edge.y()), qRgb(255, 255, 255)) << "the marker's frame";

  // The plan changes under the selection: the row stays.
  Type("Latitude", QStringLiteral("50"));
  EXPECT_EQ(table.currentIndex().row(), 200);
  EXPECT_EQ(picture.SelectedDay(), 200);
}

// ---------------------------------------------------------------------------
// Export and print

// The pages of a PDF file written by Qt: its page objects.
int PdfPages(const QByteArray& pdf) {
  // All of it: Qt 5 would take a QByteArray only up to its first zero byte.
  const QString text = QString::fromLatin1(pdf.constData(), pdf.size());
  // The lookahead skips "/Type /Pages", the node that lists the pages, which would otherwise be
  // counted as one more page.
  return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// A file that cannot be opened gives an empty array, so a missing export fails the check on its
// first bytes and not in here.
QByteArray ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs an action as if chosen from its menu, and returns when the action is done. trigger() does
// nothing for a disabled action; a name that is not found throws, as in Get().
void Trigger(PlanEditorDialog& dialog, const char* action) {
  auto* found = dialog.findChild<QAction*>(QString::fromLatin1(action));
  if (!found) throw std::runtime_error(std::string("no action ") + action);
  found->trigger();
}

// Holds the editor and the command-line program to the same numbers: both start from one set of
// settings, and the export must begin with exactly what l5s prints.
TEST_F(EditorDialog, TheCsvExportIsWhatL5sPrintsForTheSameSettingsWithTheHoursAfter) {
  New2027();
  SetMode(2, ChannelMode::Fixed);
  Get<QCheckBox>("CutOff2").setChecked(true);
  Click("WritePlan");  // the settings beside the flash file, for l5s
  const std::string csv = dir / "street.csv";
  fakes.fileAnswers.push_back(Q(csv));
  Trigger(*dialog, "ExportCsv");
  ASSERT_EQ(fakes.fileDialogs.size(), 1u);
  EXPECT_EQ(fakes.fileDialogs[0].mode, QFileDialog::AcceptSave);
  // The suggested name is taken from street.bin with the ending changed.
  EXPECT_EQ(QFileInfo(fakes.fileDialogs[0].startFile).fileName(), QStringLiteral("street.csv"))
      << "beside the flash file, under its name";
  EXPECT_TRUE(fakes.boxes.empty());

  QProcess l5s;
  l5s.start(QStringLiteral(L5S_PROGRAM),
            {QStringLiteral("plan"), QStringLiteral("--csv"), Q(planning::SettingsPathFor(flash))});
  // Also false when the program could not be started, so a wrong path to it stops the test here.
  ASSERT_TRUE(l5s.waitForFinished(60000));
  ASSERT_EQ(l5s.exitCode(), 0) << l5s.readAllStandardError().toStdString();
  const QByteArray printed = l5s.readAllStandardOutput();
  EXPECT_TRUE(printed.startsWith("day,date,channel,on,off\n0,2027-01-01,1,"));
  const QByteArray exported = ReadAll(csv);
  // The export holds more than the program's output, hence startsWith; the rest is checked at the
  // end.
  EXPECT_TRUE(exported.startsWith(printed));

  // Then the year's hours of each channel, as `l5s hours` counts them, and
  // what channel 2's cut-off saves.
  QProcess hours;
  hours.start(QStringLiteral(L5S_PROGRAM), {QStringLiteral("hours"), QStringLiteral("--json"),
                                            Q(planning::SettingsPathFor(flash))});
  ASSERT_TRUE(hours.waitForFinished(60000));
  ASSERT_EQ(hours.exitCode(), 0) << hours.readAllStandardError().toStdString();
  const QJsonArray channels =
      QJsonDocument::fromJson(hours.readAllStandardOutput()).object()["channels"].toArray();
  ASSERT_EQ(channels.size(), 3);
  // A blank line parts the totals from the days. The energy columns are left empty, as no lamp
  // power has been set.
  QString totals = QStringLiteral("\nchannel,hours,kwh,saved_hours,saved_kwh\n");
  for (int channel = 0; channel < 3; ++channel) {
    const QJsonObject entry = channels[channel].toObject();
    const QJsonValue saved = entry["saved_hours"];
    // Channel, hours, no kWh, saved hours, no saved kWh. A channel without a cut-off has null in
    // the JSON and an empty field here, so its line ends in three commas.
    totals += QStringLiteral("%1,%2,,%3,\n")
                  .arg(channel + 1)
                  .arg(entry["hours"].toDouble(), 0, 'f', 2)
                  .arg(saved.isNull() ? QString() : QString::number(saved.toDouble(), 'f', 2));
  }
  // Makes sure the saved hours are really compared for channel 2; with null they would be empty on
  // both sides.
  EXPECT_FALSE(channels[1].toObject()["saved_hours"].isNull());
  // What is left after the printed part must be the totals and nothing more.
  EXPECT_EQ(QString::fromUtf8(exported.mid(printed.size())), totals);
}

TEST_F(EditorDialog, ExportsAreWrittenWholeOrNotAtAllAndSayWhyInRussian) {
  New2027();
  // The picture: an image of the year in the channels' colours.
  const std::string png = dir / "year.png";
  fakes.fileAnswers.push_back(Q(png));
  Trigger(*dialog, "ExportPng");
  QImage image(Q(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(image.width(), 366);
  const QRgb red = ChannelColour(0).rgb();
  int lit = 0;
  // Looks along one row, a quarter of the way down, at each seventh column. An image at least 366
  // pixels wide gives 53 samples or more, of which over ten must be in the channel's exact colour.
  for (int x = 0; x < image.width(); x += 7) {
    if (Pixel(image, x, image.height() / 4) == red) ++lit;
  }
  EXPECT_GT(lit, 10) << "the winter nights of channel 1";

  // The PDF: the heading, the picture and 366 rows over several pages.
  const std::string pdf = dir / "year.pdf";
  fakes.fileAnswers.push_back(Q(pdf));
  Trigger(*dialog, "ExportPdf");
  // Kept in full, to compare with after the refused export at the end.
  const QByteArray document = ReadAll(pdf);
  EXPECT_TRUE(document.startsWith("%PDF"));
  EXPECT_GE(PdfPages(document), 3) << "the table goes on over the pages it needs";
  EXPECT_TRUE(fakes.boxes.empty());

  // Cancelled: nothing is written. A file that cannot be written: the old
  // one stays and the reason is shown.
  fakes.fileAnswers.push_back(std::nullopt);
  // Cancelling returns false like a failure does, but shows no box: the count of one below belongs
  // to the next export.
  EXPECT_FALSE(dialog->ExportCsv());
  const std::string folder = dir / "a folder.csv";
  // A folder under the chosen name cannot be replaced by a file, which makes the write fail
  // without needing special rights.
  QDir().mkpath(Q(folder));
  fakes.fileAnswers.push_back(Q(folder));
  EXPECT_FALSE(dialog->ExportCsv());
  ASSERT_EQ(fakes.boxes.size(), 1u);
  EXPECT_TRUE(fakes.boxes[0].text.startsWith(QStringLiteral("Не удалось сохранить таблицу.")))
      << fakes.boxes[0].text.toStdString();
  EXPECT_EQ(fakes.boxes[0].icon, QMessageBox::Critical);

  // Settings that make no plan export nothing: the table shows an older one.
  Type("Latitude", QStringLiteral("95"));
  // 95 is outside the latitude's limits, so the refusal has to come before the earlier PDF is
  // touched.
  EXPECT_FALSE(dialog->ExportPdf());
  EXPECT_EQ(fakes.boxes.size(), 2u);
  EXPECT_TRUE(fakes.boxes[1].text.startsWith(QStringLiteral("Сначала исправьте параметры")));
  EXPECT_EQ(ReadAll(pdf), document) << "the earlier PDF is untouched";
}

TEST_F(EditorDialog, PrintingAsksForThePrinterAndPrintsEveryPage) {
  New2027();
  // Stands for the user closing the print dialog without printing. Its title is recorded all the
  // same, which shows that it was asked for.
  fakes.confirm = [](QDialog&) { return false; };
  EXPECT_FALSE(dialog->Print());
  EXPECT_EQ(fakes.confirmed, QStringList{QStringLiteral("Печать плана")});

  // A printer that prints into a file.
  const std::string printed = dir / "printed.pdf";
  fakes.confirm = [&](QDialog& shown) {
    // The hook gets a plain QDialog, so a box of another kind is turned down here instead of being
    // taken for the print dialog.
    auto* print = qobject_cast<QPrintDialog*>(&shown);
    if (!print) return false;
    // Sent to a PDF file, the printing needs no real printer and its pages can be counted.
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(Q(printed));
    return true;
  };
  Trigger(*dialog, "Print");
  const QByteArray document = ReadAll(printed);
  EXPECT_TRUE(document.startsWith("%PDF"));
  EXPECT_GE(PdfPages(document), 3);
  EXPECT_TRUE(fakes.boxes.empty());
}

// ---------------------------------------------------------------------------
// The coming year

TEST_F(EditorDialog, ANewPlanInDecemberIsForTheComingYearAndSaysSo) {
  // Both sides of the two borders: the last day of November and the first of December, then the
  // last day of December and the first of January.
  const struct {
    QDate today;
    int year;
  } cases[] = {
      {QDate(2026, 11, 30), 2026},
      {QDate(2026, 12, 1), 2027},
      {QDate(2026, 12, 31), 2027},
      {QDate(2027, 1, 1), 2027},
  };
  for (const auto& c : cases) {
    auto editor = Open(Q(flash));
    // Replaces the June date that Open() set, and has to come before NewPlan as that one does.
    editor->SetToday(c.today);
    Click("NewPlan", editor.get());
    const QString day = c.today.toString(Qt::ISODate);
    EXPECT_EQ(editor->Settings().year, c.year) << day.toStdString();
    EXPECT_EQ(Get<QSpinBox>("Year", editor.get()).value(), c.year);
    const QLabel& note = Get<QLabel>("YearNote", editor.get());
    // The dialog is not shown, so isVisible() would be false for each label. isHidden() tells
    // whether the label itself was hidden.
    EXPECT_EQ(!note.isHidden(), c.year != c.today.year()) << day.toStdString();
    if (!note.isHidden()) {
      EXPECT_TRUE(note.text().contains(QString::number(c.year)));
    }
  }
  // Once the user picks another year the note has nothing to explain.
  auto editor = Open(Q(flash));
  editor->SetToday(QDate(2026, 12, 10));
  Click("NewPlan", editor.get());
  // Back to the year of the current date, picked by hand.
  Get<QSpinBox>("Year", editor.get()).setValue(2026);
  EXPECT_TRUE(Get<QLabel>("YearNote", editor.get()).isHidden());
}

// ---------------------------------------------------------------------------
// The screen, the keyboard and the words

TEST_F(EditorDialog, FitsSmallScreensAndLargeScales) {
  New2027();
  // The room a window has on each screen, in the dialog's own (logical)
  // pixels: the screen over its scale, less a 40-pixel task bar and a
  // 32-pixel title bar with 8-pixel borders.
  const struct {
    const char* screen;
    int width, height;
    double scale;
  } screens[] = {
      {"1024×768 at 100 %", 1024, 768, 1.0},
      {"1366×768 at 150 %", 1366, 768, 1.5},
      {"1920×1080 at 200 %", 1920, 1080, 2.0},
  };
  // Asked for after the plan is made, so that the texts a new plan brings count towards the size.
  const QSize least = dialog->minimumSizeHint();
  for (const auto& s : screens) {
    // At 150 %, 1366×768 is 910×512 logical pixels, which leaves 894×432 for the dialog: the
    // smallest room of the three, below 944×460 and 1008×688. The 16 is a border on either side,
    // and the 8 the one at the bottom.
    const QSize room(static_cast<int>(s.width / s.scale) - 16,
                     static_cast<int>(s.height / s.scale) - 40 - 32 - 8);
    EXPECT_LE(least.width(), room.width()) << s.screen;
    EXPECT_LE(least.height(), room.height()) << s.screen;
  }
  dialog->show();
  EXPECT_LE(dialog->minimumSize().width(), least.width());
  EXPECT_LE(dialog->minimumSize().height(), least.height());
  // It opens inside the screen it is on.
  const QRect screen = dialog->screen()->availableGeometry();
  // frameGeometry() counts the title bar and borders, which must be on the screen too.
  EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << screen.width() << "×" << screen.height();
}

TEST_F(EditorDialog, OpensAsTallAsThePanelWhenTheScreenHasRoom) {
  New2027();
  const QScrollBar& scroll = *Get<QScrollArea>("SettingsScroll").verticalScrollBar();
  // 1280×1024 less a 40-pixel task bar: the whole panel, exceptions and
  // their buttons too, without scrolling (Qt 6's fonts).
  dialog->FitScreen(QSize(1280, 984));
  dialog->show();
  // 984 less the title bar and the lower border is 944.
  EXPECT_LE(dialog->height(), 984 - 32 - 8);
  // Where the toolkit's fonts make the panel taller than even this screen
  // (Qt 5's are), the dialog takes all the room there is instead.
  if (scroll.maximum() > 0) {
    // Within 16 pixels of that height, so at least 928.
    EXPECT_GE(dialog->height(), 984 - 32 - 8 - 16)
        << "the panel scrolls " << scroll.maximum() << " px in a dialog opened " << dialog->width()
        << "×" << dialog->height();
  }
  // Hidden so that the next size is tried on a dialog that opens anew.
  dialog->hide();

  // 1024×768: as tall as the screen allows, and the panel scrolls.
  dialog->FitScreen(QSize(1024, 728));
  dialog->show();
  // 728 is 768 less the task bar. The dialog must come out between 672 and 688 pixels tall: inside
  // the screen, but not much smaller than it could be.
  EXPECT_LE(dialog->height(), 728 - 32 - 8);
  EXPECT_GE(dialog->height(), 728 - 32 - 8 - 16) << "the room is used";
  EXPECT_GT(scroll.maximum(), 0);
}

TEST_F(EditorDialog, TheSettingsScrollToWhatTakesTheFocus) {
  dialog->FitScreen(QSize(1024, 728));
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  New2027();
  QScrollArea& scroll = Get<QScrollArea>("SettingsScroll");
  // If the whole panel fitted, each widget would be seen without scrolling and the checks below
  // would prove nothing.
  ASSERT_GT(scroll.verticalScrollBar()->maximum(), 0) << "this screen is too small for the panel";
  auto seen = [&](const QWidget* widget) {
    // The widget's rectangle in the coordinates of the visible part of the panel. It has to lie
    // inside completely, so a widget half scrolled away does not count as seen.
    const QRect rect(widget->mapTo(scroll.viewport(), QPoint()), widget->size());
    return scroll.viewport()->rect().contains(rect);
  };

  // A new exception's date takes the focus, far below the top of the panel
  // (the Add button's Alt key works from anywhere in the dialog).
  scroll.verticalScrollBar()->setValue(0);
  // Starts with the panel at its top, so the new row is out of sight until the panel scrolls to
  // it.
  Click("AddException1");
  QApplication::processEvents();
  const QWidget* date = QApplication::focusWidget();
  // The open date box is a child of the table, so the focus is looked for anywhere inside it.
  ASSERT_TRUE(date && Get<QTableWidget>("Exceptions1").isAncestorOf(date))
      << "the new row's date has the focus";
  EXPECT_TRUE(seen(date));

  // The place, at the top, from the bottom (as its Alt key moves it there).
  scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
  Get<QLineEdit>("Place").setFocus(Qt::ShortcutFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(seen(&Get<QLineEdit>("Place")));
}

// Walks the whole round of Tab stops and compares their names in order, so a stop added, lost or
// moved shows up as a difference in the list.
TEST_F(EditorDialog, TabFollowsTheLayoutAndStopsOnlyOnWhatIsSeen) {
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  New2027();
  // Every box of the first channel's dusk rows open.
  Get<QCheckBox>("CutOff1").setChecked(true);
  Get<QComboBox>("Depression1").setCurrentIndex(2);
  // A stop is named by the nearest widget with a name of ours: a tab bar by
  // its tab widget, a time box's line by the box.
  auto name = [](const QWidget* widget) {
    // Qt gives some of its inner widgets names that begin with "qt_"; these are passed over like
    // the nameless ones.
    while (widget->parentWidget() && (widget->objectName().isEmpty() ||
                                      widget->objectName().startsWith(QLatin1String("qt_"))))
      widget = widget->parentWidget();
    return widget->objectName();
  };
  // The stops from the Export button round to it again.
  auto walk = [&] {
    QWidget* start = &Get<QPushButton>("Export");
    start->setFocus();
    QStringList stops;
    const QWidget* last = start;
    // The limit ends the walk if the focus never comes back to the Export button.
    for (int step = 0; step < 60; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      // Back at the start, or the focus has left the application: either way the round is over.
      if (!now || now == start) break;
      // A time box takes Tab from its hours to its minutes, as Qt's do.
      if (now == last) continue;
      // Remembered to tell a real move from a Tab that stays inside the same widget.
      last = now;
      stops << name(now);
      // An empty visible region means that the widget is hidden or scrolled out of view, so the
      // panel has to follow the focus on each step.
      EXPECT_FALSE(now->visibleRegion().isEmpty())
          << "unseen: " << stops.join(QLatin1Char(' ')).toStdString();
    }
    return stops.join(QLatin1Char(' ')).toStdString();
  };
  const QString head =
      QStringLiteral("Place Latitude Longitude Zone UtcOffset Year DaylightSaving Channels Mode1 ");
  // The weekdays' checks of the cut-off, then of the channel's days (its
  // holidays' check greyed while it works every day).
  QString weekdays;
  // Gives fourteen stops, "CutOffNight1_mon" to "CutOffNight1_sun" and then "WorkDay1_mon" to
  // "WorkDay1_sun".
  for (const char* check : {"CutOffNight1", "WorkDay1"}) {
    for (const char* day : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
      weekdays += QStringLiteral(" %1_%2").arg(QLatin1String(check), QLatin1String(day));
    }
  }
  // DialogButtons stands there twice because two buttons in that box have no name of ours and are
  // both called after it.
  const QString tail =
      QStringLiteral(" CutOff1 CutOffFrom1 CutOffTo1") + weekdays +
      QStringLiteral(
          " Exceptions1 AddException1 RemoveException1 RussianHolidays Holidays HolidayDate "
          "AddHoliday RemoveHoliday Views DialogButtons DialogButtons FlashPath PickFlashFile "
          "NewPlan EditPlan WritePlan");
  EXPECT_EQ(walk(),
            (head + "OnOffset1 OffOffset1 Depression1 DepressionValue1" + tail).toStdString());
  // Closes the four dusk boxes and opens the two fixed times, which must take their place in the
  // order while the rest stays as it was.
  SetMode(1, ChannelMode::Fixed);
  EXPECT_EQ(walk(), (head + "FixedOn1 FixedOff1" + tail).toStdString());
}

TEST_F(EditorDialog, ExceptionDatesOpenForEditingOnASingleClick) {
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  New2027();
  Click("AddException1");
  QTableWidget& table = Get<QTableWidget>("Exceptions1");
  // Adding the row leaves it current, with a date open. Clearing that first makes the click below
  // the first touch on the cell.
  table.setCurrentCell(-1, -1);
  const QRect to = table.visualRect(table.model()->index(0, 1));
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, to.center());
  // Gives the widget that the table has open over the cell, or null when the cell is just
  // displayed.
  const auto* editor = qobject_cast<QDateEdit*>(table.indexWidget(table.model()->index(0, 1)));
  ASSERT_NE(editor, nullptr) << "the date is open for editing";
  EXPECT_EQ(editor->text(), QStringLiteral("01.01.2027")) << "a date as it is read here";
}

TEST_F(EditorDialog, ButtonsAndBoxesHaveAltKeysThatDoNotClash) {
  New2027();
  // What is on the screen together: the first channel's page and all around
  // it, not the other pages nor the file picker's own dialog.
  auto onScreen = [&](QWidget* widget) {
    // isVisibleTo() tells whether the widget would be seen if the dialog were shown, so the pages
    // behind the current tab drop out without opening a window.
    return widget->window() == dialog.get() && widget->isVisibleTo(dialog.get());
  };
  // Each key with the text that claimed it first, so that a clash can name both.
  std::map<QChar, QString> taken;
  int buttons = 0;
  auto take = [&](const QString& text) {
    // The letter after the ampersand is the Alt key: "&Write" would give w. The ASSERT leaves this
    // lambda and not the test, so the other texts are still checked.
    const int amp = text.indexOf(QLatin1Char('&'));
    ASSERT_GE(amp, 0) << text.toStdString();
    const QChar key = text.at(amp + 1).toLower();
    // emplace() does not overwrite: its second value is false when the key is taken, and
    // taken[key] is then the earlier text.
    EXPECT_TRUE(taken.emplace(key, text).second)
        << text.toStdString() << " and " << taken[key].toStdString();
  };
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (!onScreen(button) || button->text() == QStringLiteral("OK")) continue;  // OK is Enter
    take(button->text());
    ++buttons;
  }
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    // A label's Alt key moves the focus to its buddy; a label without one has no key to give.
    if (onScreen(label) && label->buddy()) take(label->text());
  }
  for (QCheckBox* check : dialog->findChildren<QCheckBox*>()) {
    // Unlike a button, a check box may do without an Alt key: the many weekday boxes could not
    // each have one.
    if (onScreen(check) && check->text().contains(QLatin1Char('&'))) take(check->text());
  }
  EXPECT_EQ(buttons, 10) << "choose, new, edit, write, export, add and remove an exception, "
                            "add and remove a holiday, cancel";
}

// ---------------------------------------------------------------------------
// Typing and the year it makes

// The latitude typed key by key over the box's text, as a user types it.
void TypeLatitude(PlanEditorDialog& dialog, const QString& text) {
  // Returns nothing because ASSERT_NE needs a void function. A failed ASSERT leaves this helper
  // and not the test that called it.
  auto* box = dialog.findChild<NumberField*>(QStringLiteral("Latitude"));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  TypeKeys(box, text);
}

// Whether the day table shows the plan the dialog's settings make, built
// here by the planning library. The table changes only when the dialog
// builds the year, so it tells a built plan from one still waiting.
testing::AssertionResult TableShowsTheSettings(PlanEditorDialog& dialog) {
  // Built from the settings as they are now, including text typed a moment ago that the dialog has
  // not yet built a year from.
  const auto days = planning::PlanOnTimes(planning::BuildYearPlan(dialog.Settings()));
  const QAbstractItemModel& table =
      *dialog.findChild<QTableView*>(QStringLiteral("DayTable"))->model();
  for (int day : {0, 100, 175, 300}) {
    for (int c = 0; c < kChannels; ++c) {
      if (ReadOnTimes(table.index(day, DayTableModel::kFirstChannel + c).data().toString()) !=
          days[day][c]) {
        // Stops at the first cell that differs and names it, with the channel counted from 1.
        return testing::AssertionFailure() << "day " << day << " channel " << c + 1;
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST_F(EditorDialog, WriteRightAfterTypingWritesAndShowsTheTypedValue) {
  New2027();
  // 65°30′ is 65 + 30/60 = 65.5.
  TypeLatitude(*dialog, QStringLiteral("65°30′N"));
  EXPECT_DOUBLE_EQ(dialog->Settings().latitude, 65.5) << "each key is taken at once";
  // If the year had been built already, the write would have nothing to catch up on and the test
  // would show nothing.
  ASSERT_TRUE(dialog->RebuildPending()) << "the year waits for the typing to pause";
  EXPECT_FALSE(TableShowsTheSettings(*dialog));

  // Has to build the year itself before writing: no events run between the typing and this click.
  Click("WritePlan");
  EXPECT_TRUE(fakes.boxes.empty());
  EXPECT_FALSE(dialog->RebuildPending());
  const PlanSettings written = planning::LoadSettings(planning::SettingsPathFor(flash));
  EXPECT_DOUBLE_EQ(written.latitude, 65.5);
  TYearPlan inFile;
  TStateCodes codes;
  ReadFlashFile(flash, inFile, codes);
  // Built from the settings read back, so the flash file is compared with the file beside it and
  // not with what the dialog holds in memory.
  const TYearPlan expected = planning::BuildYearPlan(written);
  for (std::size_t day = 0; day < kDaysInPlan; ++day) {
    ASSERT_EQ(DayOnTimes(inFile.Points(day)), DayOnTimes(expected.Points(day))) << day;
  }
  EXPECT_TRUE(TableShowsTheSettings(*dialog)) << "what is shown is what was written";
  EXPECT_EQ(Get<QLabel>("Status").text(), QStringLiteral("План записан в %1.").arg(Q(flash)));
}

// Each action comes while the typed latitude still waits for its rebuild. Afterwards the year must
// be built, the latitude kept and the table up to date, even where the user cancels.
TEST_F(EditorDialog, EveryActionThatUsesThePlanBuildsTheTypedYearFirst) {
  const std::string csv = dir / "year.csv";
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"OK", [&] { dialog->accept(); }},
      {"Cancel, kept open",
       [&] {
         // Refusing keeps the plan, so the table can be checked afterwards as in the other cases.
         fakes.boxAnswers = {QMessageBox::No};
         dialog->reject();
       }},
      {"new plan, refused",
       [&] {
         fakes.boxAnswers = {QMessageBox::No};
         Click("NewPlan");
       }},
      {"edit plan, refused",
       [&] {
         fakes.boxAnswers = {QMessageBox::No};
         Click("EditPlan");
       }},
      {"CSV",
       [&] {
         fakes.fileAnswers = {Q(csv)};
         Trigger(*dialog, "ExportCsv");
         // The expected text is put together from the planning library and the settings alone, so
         // an export of the year before the typing would differ.
         std::ostringstream expected;
         const auto days = planning::PlanOnTimes(planning::BuildYearPlan(dialog->Settings()));
         planning::PrintDayCsv(days, expected, 2027);
         expected << editing::HoursCsv(editing::YearHoursOf(days, dialog->Settings()),
                                       dialog->Settings());
         EXPECT_EQ(ReadAll(csv).toStdString(), expected.str()) << "the typed year is exported";
       }},
      {"PNG",
       [&] {
         fakes.fileAnswers = {Q(dir / "year.png")};
         Trigger(*dialog, "ExportPng");
       }},
      {"PDF",
       [&] {
         fakes.fileAnswers = {Q(dir / "year.pdf")};
         Trigger(*dialog, "ExportPdf");
       }},
      {"print, cancelled",
       [&] {
         fakes.confirm = [](QDialog&) { return false; };
         Trigger(*dialog, "Print");
       }},
  };
  // A plan on disk, so that Edit has one to offer.
  New2027();
  // Leaves settings beside the flash file as well, so the OK case writes over our own plan and is
  // asked nothing.
  Click("WritePlan");
  for (const auto& c : cases) {
    // A fresh dialog each time, as OK closes the last one. The actions reach it through the
    // fixture's member, so they act on the new one.
    dialog = Open(Q(flash));
    // Clears what the case before queued and recorded. The dialog keeps using the same object, so
    // this works after it has been opened.
    fakes = {};
    New2027();
    TypeLatitude(*dialog, QStringLiteral("64,5"));
    ASSERT_TRUE(dialog->RebuildPending()) << c.what;
    c.act();
    EXPECT_FALSE(dialog->RebuildPending()) << c.what;
    EXPECT_DOUBLE_EQ(dialog->Settings().latitude, 64.5) << c.what;
    EXPECT_TRUE(TableShowsTheSettings(*dialog)) << c.what;
    // Questions belong to the refused cases; a box with another icon means that an action failed.
    for (const auto& box : fakes.boxes) {
      EXPECT_EQ(box.icon, QMessageBox::Question) << c.what << ": " << box.text.toStdString();
    }
  }
}

// ---------------------------------------------------------------------------
// What the boxes say when something fails

// Whether `text` holds no English of ours: once the paths it names and the
// system's own words are taken out, the only Latin word left is "flash"
// (the flash file, as the users call it).
testing::AssertionResult NoEnglishOfOurs(QString text, QStringList theirs) {
  // The longest first: a path may begin with another.
  std::sort(theirs.begin(), theirs.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  // Paths and system messages may be in Latin letters and are not ours to translate, so they go
  // first.
  for (const QString& words : theirs) text.remove(words);
  const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
  for (auto match = latin.globalMatch(text); match.hasNext();) {
    const QString word = match.next().captured();
    // A word is a run of Latin letters, so "flash-файл" gives just "flash" and passes.
    if (word != QStringLiteral("flash")) {
      return testing::AssertionFailure()
             << "\"" << word.toStdString() << "\" in " << text.toStdString();
    }
  }
  return testing::AssertionSuccess();
}

// Fails the flash file's replacement, and every one after it: a plan whose
// old settings cannot be put back either.
int failedReplacements = 0;
// The count goes up after it is compared: the first call returns 0 and lets the replacement go on,
// and later ones return EIO. In a write the settings come first, then the flash file, then the
// attempt to put the old settings back, so the last two fail.
int FailAfterTheFirst(const std::string&) { return failedReplacements++ == 0 ? 0 : EIO; }

// Each case sets up one obstacle, acts, and compares the whole message, so the wording, the path
// it names and the system's reason are all fixed here.
TEST_F(EditorDialog, FailuresAreToldInRussianAroundTheSystemsOwnWords) {
  const std::string missing = dir / "missing/street.bin";
  const std::string folder = dir / "folder.bin";
  const std::string pipe = dir / "pipe.bin";
  const std::string dangling = dir / "dangling.bin";
  const std::string nowhere = dir / "nowhere.bin";
  const std::string itself = dir / "itself.bin";
  const std::string settingsFolder = dir / "settings-folder.bin";
  // Taken from the system at run time, since its wording differs with the platform and the
  // language.
  const std::string io = std::strerror(EIO);
  auto full = [](const std::string& path) { return Q(FullPath(path)); };
  // The settings file is written before the flash file, which is why a missing folder is reported
  // with this path and not the flash file's.
  auto settingsOf = [&](const std::string& path) { return full(planning::SettingsPathFor(path)); };
  const struct {
    const char* what;
    // Runs before the dialog is opened. An ASSERT in it ends the preparation and not the test.
    std::function<void()> prepare;
    std::string path;
    std::function<void()> act;
    QString said;
    QStringList theirs;  // paths and the system's words
  } cases[] = {
      {"a missing folder",
       [] {},
       missing,
       [&] { Click("WritePlan"); },
       QStringLiteral("Не удалось записать план.\n\nНе удалось создать файл «%1»: %2.")
           .arg(settingsOf(missing), Q(test::kNoSuchFolder)),
       {settingsOf(missing), Q(test::kNoSuchFolder)}},
      {"a folder in the way",
       [&] { QDir().mkpath(Q(folder)); },
       folder,
       [&] { Click("WritePlan"); },
       QStringLiteral("Не удалось записать план.\n\nНе удалось создать файл «%1»: %2.")
           .arg(full(folder), Q(test::kIsAFolder)),
       {full(folder), Q(test::kIsAFolder)}},
      {"a named pipe in the way",
       [&] { ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0); },
       pipe,
       [&] { Click("WritePlan"); },
       QStringLiteral("Не удалось записать план.\n\nНе удалось создать файл «%1»: это "
                      "именованный канал, а не обычный файл.")
           .arg(full(pipe)),
       {full(pipe)}},
      {"a link to nothing in the way",
       [&] { ASSERT_EQ(symlink(nowhere.c_str(), dangling.c_str()), 0); },
       dangling,
       [&] { Click("WritePlan"); },
       QStringLiteral("Не удалось записать план.\n\nНе удалось создать файл «%1»: это ссылка на "
                      "«%2», которого нет.")
           .arg(full(dangling), Q(nowhere)),
       {full(dangling), Q(nowhere)}},
      {"settings that would be the flash file",
       [&] {
         // The flash path is made a link to its own settings file, so both names lead to one file
         // and the plan could not keep both.
         test::WriteBytes(planning::SettingsPathFor(itself), {'{', '}'});
         ASSERT_EQ(symlink(planning::SettingsPathFor(itself).c_str(), itself.c_str()), 0);
       },
       itself,
       [&] { Click("WritePlan"); },
       QStringLiteral("Не удалось записать план.\n\nФайл параметров «%1» и flash-файл — один и "
                      "тот же файл (через ссылку): параметры записались бы поверх плана.")
           .arg(settingsOf(itself)),
       {settingsOf(itself)}},
      {"settings out of range",
       [] {},
       flash,
       [&] {
         // The same reversed range as in the test above: from 1 March to 1 January.
         Click("AddException1");
         Get<QTableWidget>("Exceptions1").item(0, 0)->setData(Qt::EditRole, QDate(2027, 3, 1));
         Click("WritePlan");
       },
       QStringLiteral("План нельзя записать: канал 1: исключение с 01.03.2027 по 01.01.2027 "
                      "кончается раньше, чем начинается"),
       {}},
      {"old settings that cannot be put back",
       [&] {
         // Puts a plan and its settings on disk, so that there are old settings to put back when
         // the flash file fails.
         planning::WritePlan(flash, planning::DefaultSettings(2027));
         // The count outlives a test, so it starts again from 0 here. The hook is set after the
         // plan above is written, or it would count that write's replacements too.
         failedReplacements = 0;
         test_hooks::BeforeReplacing = FailAfterTheFirst;
       },
       flash,
       [&] { Click("WritePlan"); },
       QStringLiteral("Не удалось записать план.\n\nНе удалось создать файл «%1»: %2. Файл "
                      "параметров рядом с ним уже новый, а прежний вернуть не удалось. Не удалось "
                      "создать файл «%3»: %2.")
           .arg(full(flash), Q(io), settingsOf(flash)),
       {full(flash), settingsOf(flash), Q(io)}},
      {"a table exported into a missing folder",
       [] {},
       flash,
       [&] {
         fakes.fileAnswers = {Q(dir / "missing/year.csv")};
         Trigger(*dialog, "ExportCsv");
       },
       QStringLiteral("Не удалось сохранить таблицу.\n\nНе удалось создать файл «%1»: %2.")
           .arg(full(dir / "missing/year.csv"), Q(test::kNoSuchFolder)),
       {full(dir / "missing/year.csv"), Q(test::kNoSuchFolder)}},
      {"settings that are a folder",
       [&] {
         // The flash file itself is there; it is its settings path that is taken by a folder, so
         // opening gets as far as reading the settings.
         test::WriteBytes(settingsFolder, test::WorkedFlashFile());
         QDir().mkpath(Q(planning::SettingsPathFor(settingsFolder)));
       },
       settingsFolder,
       [&] { Click("EditPlan"); },
       QStringLiteral("Не удалось открыть параметры плана.\n\nНе удалось открыть файл «%1»: %2.")
           .arg(settingsOf(settingsFolder), Q(test::kIsAFolder)),
       {settingsOf(settingsFolder), Q(test::kIsAFolder)}},
  };
  for (const auto& c : cases) {
    c.prepare();
    dialog = Open(Q(c.path));
    // Empties the record of boxes, so the one counted below comes from this case's action.
    fakes = {};
    New2027();
    c.act();
    // Taken off before the checks, because a failed ASSERT leaves the test at once and the hook
    // would go on failing writes in the tests after it.
    test_hooks::BeforeReplacing = nullptr;
    ASSERT_EQ(fakes.boxes.size(), 1u) << c.what;
    const QString said = fakes.boxes.back().text;
    // Compared whole, while the check after it goes over the same text for stray Latin words.
    EXPECT_EQ(said, c.said) << c.what;
    EXPECT_TRUE(NoEnglishOfOurs(said, c.theirs)) << c.what;
  }
}

}  // namespace
}  // namespace l5::editor

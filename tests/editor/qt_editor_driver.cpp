// The plan editor's behaviour tests against the Qt dialog: its real
// controls, clicked and typed into headless, and its boxes answered through
// the same fake as the editor alone.
#include "editing/choice_words.h"
#include "editing/night_rule_texts.h"
#include "editor/number_field.h"
#include "editor/plan_editor_dialog.h"
#include "qtshared/dialog_host.h"
#include "qtshared/strings.h"
#include "tests/editing/editor_driver.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <stdexcept>

namespace l5::test {
namespace {

using editor::PlanEditorDialog;

// The dialog's boxes, answered by the fake as the behaviour asked them.
class FakeHost : public DialogHost {
 public:
  explicit FakeHost(FakeEditorDialogs& fake) : fake_(fake) {}

  std::optional<QString> ChooseFile(QFileDialog& dialog) override {
    std::optional<std::string> chosen;
    const QString suffix = dialog.defaultSuffix();
    if (suffix == QStringLiteral("bin")) {
      chosen = fake_.AskFlashPath();
    } else {
      chosen = fake_.AskExportPath(suffix == QStringLiteral("csv")   ? editing::ExportKind::Csv
                                   : suffix == QStringLiteral("png") ? editing::ExportKind::Png
                                                                     : editing::ExportKind::Pdf);
    }
    if (!chosen) return std::nullopt;
    return FromLibrary(*chosen);
  }

  QMessageBox::StandardButton Ask(QMessageBox& box) override {
    const std::string text = ToLibrary(box.text());
    switch (box.icon()) {
      case QMessageBox::Question:
        return fake_.Ask(text) ? QMessageBox::Yes : QMessageBox::No;
      case QMessageBox::Information:
        fake_.Tell(editing::Notice::Information, text);
        break;
      case QMessageBox::Warning:
        fake_.Tell(editing::Notice::Warning, text);
        break;
      default:
        fake_.Tell(editing::Notice::Critical, text);
        break;
    }
    return QMessageBox::Ok;
  }

  bool Confirm(QDialog&) override { return false; }

 private:
  FakeEditorDialogs& fake_;
};

QString Q(const std::string& text) { return FromLibrary(text); }
QDate ToQDate(const planning::PlanDate& date) { return QDate(date.year, date.month, date.day); }

class QtEditorDriver : public EditorDriver {
 public:
  explicit QtEditorDriver(FakeEditorDialogs& dialogs) : host_(dialogs), dialog_(QString(), host_) {
    dialog_.SetToday(QDate(2027, 6, 15));
    dialog_.show();
    dialog_.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog_)) ADD_FAILURE() << "the dialog is not active";
  }

  editing::PlanEditor& Editor() override { return dialog_.Behaviour(); }
  void SetToday(const planning::PlanDate& today) override { dialog_.SetToday(ToQDate(today)); }
  void TypeFlashPath(const std::string& path) override {
    Get<QLineEdit>("FlashPath").setText(Q(path));
  }
  std::string FlashPath() override { return ToLibrary(Get<QLineEdit>("FlashPath").text()); }

  void ClickNewPlan() override { Click("NewPlan"); }
  void ClickEditPlan() override { Click("EditPlan"); }
  void ClickWritePlan() override { Click("WritePlan"); }
  bool ClickOk() override { return Closes(QDialogButtonBox::Ok); }
  bool ClickCancel() override { return Closes(QDialogButtonBox::Cancel); }

  void SetYear(int year) override { Get<QSpinBox>("Year").setValue(year); }
  void TypeLatitude(const std::string& text) override {
    auto& box = Get<editor::NumberField>("Latitude");
    box.setFocus();
    box.selectAll();
    box.insert(Q(text));
  }
  void TypeOnOffset(int channel, const std::string& text) override {
    Get<QTabWidget>("Channels").setCurrentIndex(channel);
    auto& box = Get<editor::NumberField>(Numbered("OnOffset", channel));
    box.setFocus();
    box.selectAll();
    box.insert(Q(text));
  }
  void SetMode(int channel, planning::ChannelMode mode) override {
    ChooseWords(Get<QComboBox>(Numbered("Mode", channel)),
                editing::WordsOf(editing::kModeWords, mode));
  }
  void ChooseDepression(int channel, editing::DepressionChoice choice) override {
    ChooseWords(Get<QComboBox>(Numbered("Depression", channel)),
                editing::WordsOf(editing::kDepressionWords, choice));
  }
  void AddException(int channel, const planning::PlanDate& from,
                    const planning::PlanDate& to) override {
    Click(Numbered("AddException", channel));
    auto& table = Get<QTableWidget>(Numbered("Exceptions", channel));
    const int row = table.rowCount() - 1;
    table.item(row, 0)->setData(Qt::EditRole, ToQDate(from));
    table.item(row, 1)->setData(Qt::EditRole, ToQDate(to));
  }
  void ChooseZone(const std::string& name) override {
    auto& zone = Get<QComboBox>("Zone");
    zone.setCurrentIndex(name.empty() ? 0 : zone.findData(Q(name)));
  }
  void ChooseRule(planning::DaylightSaving rule) override {
    ChooseWords(Get<QComboBox>("DaylightSaving"), editing::WordsOf(editing::kRuleWords, rule));
  }
  void TypePlace(const std::string& text) override {
    auto& place = Get<QLineEdit>("Place");
    place.setFocus();
    place.selectAll();
    if (text.empty()) {
      QTest::keyClick(&place, Qt::Key_Backspace);
    } else {
      place.insert(Q(text));
    }
  }
  void PickPlace(const std::string& label) override {
    // As the list does when an item is chosen in it.
    Offers().popup()->hide();
    emit Offers().activated(Q(label));
  }
  void EnterPlace() override {
    Offers().popup()->hide();
    QTest::keyClick(&Get<QLineEdit>("Place"), Qt::Key_Return);
  }
  void LeavePlace() override {
    // The box told that the focus went on by Tab, as Qt tells it: on a
    // headless screen the town list, once shown, keeps the dialog from
    // being active again, so focus cannot really move.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&Get<QLineEdit>("Place"), &out);
  }
  void TickCutOff(int channel, bool on) override {
    Get<QCheckBox>(Numbered("CutOff", channel)).setChecked(on);
  }
  void TickCutOffNight(int channel, int dayOfWeek, bool on) override {
    Tick(WeekdayCheck("CutOffNight", channel, dayOfWeek), on);
  }
  void TickWorkingDay(int channel, int dayOfWeek, bool on) override {
    Tick(WeekdayCheck("WorkDay", channel, dayOfWeek), on);
  }
  void TickWorksOnHolidays(int channel, bool on) override {
    Tick(Get<QCheckBox>(Numbered("WorksOnHolidays", channel)), on);
  }
  void TickRussianHolidays(bool on) override { Tick(Get<QCheckBox>("RussianHolidays"), on); }
  void AddHoliday(const std::string& typed) override {
    Get<QLineEdit>("HolidayDate").setText(Q(typed));
    Click("AddHoliday");
  }
  void RemoveHoliday(int index) override {
    Get<QListWidget>("Holidays").setCurrentRow(index);
    Click("RemoveHoliday");
  }
  void Pause() override {
    if (!QTest::qWaitFor([this] { return !dialog_.RebuildPending(); },
                         PlanEditorDialog::kRebuildDelayMs * 20)) {
      ADD_FAILURE() << "the year was not built once the typing paused";
    }
  }

  std::string Status() override { return ToLibrary(Get<QLabel>("Status").text()); }
  bool SettingsOpen() override { return Get<QGroupBox>("Settings").isEnabled(); }
  std::string YearNote() override {
    const auto& note = Get<QLabel>("YearNote");
    return note.isHidden() ? std::string() : ToLibrary(note.text());
  }
  std::string ClockChanges() override { return ToLibrary(Get<QLabel>("ClockChanges").text()); }
  std::string PlaceText() override { return ToLibrary(Get<QLineEdit>("Place").text()); }
  std::vector<std::string> PlaceOffers() override {
    std::vector<std::string> labels;
    const QAbstractItemModel* model = Offers().model();
    for (int row = 0; row < model->rowCount(); ++row) {
      labels.push_back(ToLibrary(model->index(row, 0).data().toString()));
    }
    return labels;
  }
  std::vector<std::string> ZoneItems() override {
    std::vector<std::string> labels;
    const auto& zone = Get<QComboBox>("Zone");
    for (int i = 0; i < zone.count(); ++i) labels.push_back(ToLibrary(zone.itemText(i)));
    return labels;
  }
  std::string ZoneChosen() override { return ToLibrary(Get<QComboBox>("Zone").currentText()); }
  std::string UtcOffsetText() override {
    return ToLibrary(Get<editor::NumberField>("UtcOffset").text());
  }
  std::string OnOffsetText(int channel) override {
    Get<QTabWidget>("Channels").setCurrentIndex(channel);
    return ToLibrary(Get<editor::NumberField>(Numbered("OnOffset", channel)).text());
  }
  planning::Weekdays CutOffNightsTicked(int channel) override {
    return Ticked("CutOffNight", channel);
  }
  planning::Weekdays WorkingDaysTicked(int channel) override { return Ticked("WorkDay", channel); }
  bool WorksOnHolidaysTicked(int channel) override {
    return Get<QCheckBox>(Numbered("WorksOnHolidays", channel)).isChecked();
  }
  bool RussianHolidaysTicked() override { return Get<QCheckBox>("RussianHolidays").isChecked(); }
  std::vector<std::string> HolidayItems() override {
    std::vector<std::string> items;
    const auto& list = Get<QListWidget>("Holidays");
    for (int row = 0; row < list.count(); ++row) items.push_back(ToLibrary(list.item(row)->text()));
    return items;
  }
  std::string DayDate(int day) override {
    const QAbstractItemModel& table = *Get<QTableView>("DayTable").model();
    return ToLibrary(table.index(day, 0).data().toString());
  }
  bool PlanShownIsCurrent() override { return Get<QTableView>("DayTable").isEnabled(); }
  editing::ChannelApplies ControlsOpen(int channel) override {
    editing::ChannelApplies open;
    auto group = [&](std::initializer_list<QString> names) {
      int on = 0;
      for (const QString& name : names) on += Get<QWidget>(name).isEnabled() ? 1 : 0;
      if (on != 0 && on != static_cast<int>(names.size())) {
        ADD_FAILURE() << "partly open: " << names.begin()->toStdString();
      }
      return on == static_cast<int>(names.size());
    };
    auto weekdays = [&](const char* name) {
      std::initializer_list<QString> days = {DayName(name, channel, 0), DayName(name, channel, 1),
                                             DayName(name, channel, 2), DayName(name, channel, 3),
                                             DayName(name, channel, 4), DayName(name, channel, 5),
                                             DayName(name, channel, 6)};
      return group(days);
    };
    open.mode = group({Numbered("Mode", channel)});
    open.dusk = group({Numbered("OnOffset", channel), Numbered("OffOffset", channel),
                       Numbered("Depression", channel)});
    open.depressionValue = group({Numbered("DepressionValue", channel)});
    open.fixedTimes = group({Numbered("FixedOn", channel), Numbered("FixedOff", channel)});
    open.cutOff = group({Numbered("CutOff", channel)});
    open.cutOffTimes = group({Numbered("CutOffFrom", channel), Numbered("CutOffTo", channel)});
    open.cutOffNights = weekdays("CutOffNight");
    open.workingDays = weekdays("WorkDay");
    open.worksOnHolidays = group({Numbered("WorksOnHolidays", channel)});
    open.exceptions = group({Numbered("Exceptions", channel), Numbered("AddException", channel),
                             Numbered("RemoveException", channel)});
    const std::string chosen =
        ToLibrary(Get<QComboBox>(Numbered("Depression", channel)).currentText());
    for (const auto& item : editing::kDepressionWords) {
      if (item.words == chosen) open.depression = item.value;
    }
    return open;
  }

 private:
  static QString Numbered(const char* name, int channel) {
    return QString::fromLatin1(name) + QString::number(channel + 1);
  }
  template <class T>
  T& Get(const QString& name) {
    T* widget = dialog_.findChild<T*>(name);
    if (!widget) throw std::runtime_error("no widget " + name.toStdString());
    return *widget;
  }
  template <class T>
  T& Get(const char* name) {
    return Get<T>(QString::fromLatin1(name));
  }
  void Click(const QString& name) { Get<QPushButton>(name).click(); }
  // A check clicked as a user would: only while it is open, and only when
  // it would change.
  static void Tick(QCheckBox& check, bool on) {
    if (check.isEnabled() && check.isChecked() != on) check.click();
  }
  // "CutOffNight1_fri"
  static QString DayName(const char* name, int channel, int dayOfWeek) {
    return Numbered(name, channel) + QLatin1Char('_') +
           QString::fromLatin1(planning::WeekdayName(dayOfWeek).data());
  }
  QCheckBox& WeekdayCheck(const char* name, int channel, int dayOfWeek) {
    return Get<QCheckBox>(DayName(name, channel, dayOfWeek));
  }
  // Chooses the list's item shown in these words, as a user finds it.
  static void ChooseWords(QComboBox& list, std::string_view words) {
    list.setCurrentIndex(list.findText(FromLibrary(std::string(words))));
  }
  planning::Weekdays Ticked(const char* name, int channel) {
    planning::Weekdays set = 0;
    for (int day = 0; day < 7; ++day) {
      if (WeekdayCheck(name, channel, day).isChecked()) set |= planning::WeekdayBit(day);
    }
    return set;
  }
  void Click(const char* name) { Click(QString::fromLatin1(name)); }
  QCompleter& Offers() { return Get<QCompleter>("PlaceOffers"); }
  // Clicks OK or Cancel on the shown dialog; whether it closed.
  bool Closes(QDialogButtonBox::StandardButton which) {
    if (!dialog_.isVisible()) dialog_.show();
    Get<QDialogButtonBox>("DialogButtons").button(which)->click();
    return !dialog_.isVisible();
  }

  FakeHost host_;
  PlanEditorDialog dialog_;
};

}  // namespace

std::unique_ptr<EditorDriver> MakeEditorDriver(FakeEditorDialogs& dialogs) {
  return std::make_unique<QtEditorDriver>(dialogs);
}

}  // namespace l5::test

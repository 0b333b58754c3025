#include "editor/plan_editor_dialog.h"

#include "conversion/cp1251.h"
#include "bridge/editor_entry.h"
#include "qtshared/guarded.h"
#include "qtshared/strings.h"
#include "planning/calendar.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/sun_times.h"
#include "planning/time_zone.h"
#include "planning/year_builder.h"
#include "editor/year_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace l5::editor {

namespace {

using planning::ChannelMode;
using planning::DateException;
using planning::DaylightSaving;
using planning::PlanDate;
using planning::PlanSettings;

// A box for an angle from -limit to limit degrees, to four decimals.
QDoubleSpinBox* DegreesBox(QWidget* parent, const QString& name, double limit,
                           const QString& hint) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setRange(-limit, limit);
  box->setDecimals(4);
  box->setSuffix(QStringLiteral("°"));
  box->setToolTip(hint);
  return box;
}

QString OffsetText(int minutes) {
  const int size = std::abs(minutes);
  return QStringLiteral("UTC%1%2:%3")
      .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(size / 60, 2, 10, QLatin1Char('0'))
      .arg(size % 60, 2, 10, QLatin1Char('0'));
}

// The UTC offset as people write it, "UTC+03:00", typed as "+3", "3:30" or
// "-05:00"; the arrows step by whole hours.
class UtcOffsetBox : public QSpinBox {
 public:
  explicit UtcOffsetBox(QWidget* parent) : QSpinBox(parent) {
    setRange(-12 * 60, 14 * 60);
    setSingleStep(60);
  }

 protected:
  QString textFromValue(int value) const override { return OffsetText(value); }

  int valueFromText(const QString& text) const override { return Parse(text).value_or(value()); }

  QValidator::State validate(QString& text, int&) const override {
    if (const auto minutes = Parse(text); minutes && *minutes >= minimum() && *minutes <= maximum()) {
      return QValidator::Acceptable;
    }
    const QRegularExpression partial(QStringLiteral(R"(^\s*(U(T(C)?)?)?\s*[+-]?\s*\d{0,2}(:\d{0,2})?\s*$)"),
                                     QRegularExpression::CaseInsensitiveOption);
    return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
  }

 private:
  static std::optional<int> Parse(const QString& text) {
    const QRegularExpression full(QStringLiteral(R"(^\s*(?:UTC)?\s*([+-]?)\s*(\d{1,2})(?::(\d{2}))?\s*$)"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = full.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    if (minutes >= 60) return std::nullopt;
    const int total = hours * 60 + minutes;
    return match.captured(1) == QLatin1String("-") ? -total : total;
  }
};

QTimeEdit* MakeTimeEdit(const QString& name, QWidget* parent) {
  auto* edit = new QTimeEdit(parent);
  edit->setObjectName(name);
  edit->setDisplayFormat(QStringLiteral("HH:mm"));
  return edit;
}

int MinuteOf(const QTimeEdit* edit) { return edit->time().hour() * 60 + edit->time().minute(); }

QTime TimeOfMinute(int minute) {
  minute = std::clamp(minute, 0, 24 * 60 - 1);
  return QTime(minute / 60, minute % 60);
}

QDate ToQDate(const PlanDate& date) { return QDate(date.year, date.month, date.day); }
PlanDate ToPlanDate(const QDate& date) { return {date.year(), date.month(), date.day()}; }

QString Numbered(const char* name, int channel) {
  return QString::fromLatin1(name) + QString::number(channel + 1);
}

// The Sun's depressions offered by name; anything else is "other".
enum DepressionChoice { kStandard, kCivil, kCustom };

DepressionChoice ChoiceFor(double depression) {
  if (std::abs(depression - planning::kStandardDepression) < 1e-9) return kStandard;
  if (std::abs(depression - planning::kCivilDepression) < 1e-9) return kCivil;
  return kCustom;
}

enum ExceptionColumn { kFrom, kTo, kOn };

}  // namespace

PlanEditorDialog::PlanEditorDialog(const QString& flashPath, DialogHost& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("PlanEditorDialog"));
  setWindowTitle(QStringLiteral("Редактор плана переключений"));
  setModal(true);
  // Dates, decimal commas and the calendar as the users read them.
  setLocale(QLocale(QLocale::Russian, QLocale::Russia));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Файл расписания (flash-файл):"), this));

  auto* row = new QHBoxLayout;
  path_ = new QLineEdit(flashPath, this);
  path_->setObjectName(QStringLiteral("FlashPath"));
  path_->setMinimumWidth(360);
  auto* pick = new QPushButton(QStringLiteral("Выбрать..."), this);
  pick->setObjectName(QStringLiteral("PickFlashFile"));
  row->addWidget(path_);
  row->addWidget(pick);
  layout->addLayout(row);

  auto* actions = new QHBoxLayout;
  auto* create = new QPushButton(QStringLiteral("Новый план"), this);
  create->setObjectName(QStringLiteral("NewPlan"));
  create->setToolTip(QStringLiteral("Начать план с параметров по умолчанию на текущий год"));
  auto* edit = new QPushButton(QStringLiteral("Изменить план"), this);
  edit->setObjectName(QStringLiteral("EditPlan"));
  edit->setToolTip(QStringLiteral("Открыть параметры, с которыми был записан этот flash-файл"));
  write_ = new QPushButton(QStringLiteral("Записать план"), this);
  write_->setObjectName(QStringLiteral("WritePlan"));
  write_->setToolTip(QStringLiteral("Записать flash-файл и файл параметров плана рядом с ним"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setWordWrap(true);
  actions->addWidget(create);
  actions->addWidget(edit);
  actions->addWidget(write_);
  actions->addSpacing(12);
  actions->addWidget(status_, 1);
  layout->addLayout(actions);

  auto* body = new QHBoxLayout;
  body->addWidget(MakeSettingsPanel());
  auto* view = new QVBoxLayout;
  picture_ = new YearPicture(this);
  dayNote_ = new QLabel(this);
  dayNote_->setObjectName(QStringLiteral("DayNote"));
  dayNote_->setWordWrap(true);
  clockChanges_ = new QLabel(this);
  clockChanges_->setObjectName(QStringLiteral("ClockChanges"));
  clockChanges_->setWordWrap(true);
  view->addWidget(picture_, 1);
  view->addWidget(dayNote_);
  view->addWidget(clockChanges_);
  body->addLayout(view, 1);
  layout->addLayout(body, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  layout->addWidget(buttons);

  picker_ = new QFileDialog(this, QStringLiteral("Файл расписания"));
  picker_->setAcceptMode(QFileDialog::AcceptOpen);
  picker_->setFileMode(QFileDialog::ExistingFile);
  picker_->setNameFilters({QStringLiteral("Flash-файлы (*.bin)"), QStringLiteral("Все файлы (*)")});

  connect(pick, &QPushButton::clicked, this, [this] { Guarded([this] { PickFlashFile(); }); });
  connect(create, &QPushButton::clicked, this, [this] { Guarded([this] { NewPlan(); }); });
  connect(edit, &QPushButton::clicked, this, [this] { Guarded([this] { EditPlan(); }); });
  connect(write_, &QPushButton::clicked, this, [this] { Guarded([this] { Write(); }); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  ShowState();
}

QWidget* PlanEditorDialog::MakeSettingsPanel() {
  panel_ = new QGroupBox(QStringLiteral("Параметры плана"), this);
  panel_->setObjectName(QStringLiteral("Settings"));
  auto* layout = new QVBoxLayout(panel_);

  auto* place = new QGridLayout;
  year_ = new QSpinBox(panel_);
  year_->setObjectName(QStringLiteral("Year"));
  year_->setRange(1901, 2099);
  utcOffset_ = new UtcOffsetBox(panel_);
  utcOffset_->setObjectName(QStringLiteral("UtcOffset"));
  utcOffset_->setToolTip(QStringLiteral("Поясное (зимнее) время, например +03:00 или -05:30"));
  latitude_ = DegreesBox(panel_, QStringLiteral("Latitude"), 90,
                         QStringLiteral("Северная широта положительна, южная отрицательна"));
  longitude_ = DegreesBox(panel_, QStringLiteral("Longitude"), 180,
                          QStringLiteral("Восточная долгота положительна, западная отрицательна"));
  daylightSaving_ = new QComboBox(panel_);
  daylightSaving_->setObjectName(QStringLiteral("DaylightSaving"));
  daylightSaving_->addItem(QStringLiteral("нет"), static_cast<int>(DaylightSaving::None));
  daylightSaving_->addItem(QStringLiteral("европейское (конец марта — конец октября)"),
                           static_cast<int>(DaylightSaving::European));

  place->addWidget(new QLabel(QStringLiteral("Год:"), panel_), 0, 0);
  place->addWidget(year_, 0, 1);
  place->addWidget(new QLabel(QStringLiteral("Пояс:"), panel_), 0, 2);
  place->addWidget(utcOffset_, 0, 3);
  place->addWidget(new QLabel(QStringLiteral("Широта:"), panel_), 1, 0);
  place->addWidget(latitude_, 1, 1);
  place->addWidget(new QLabel(QStringLiteral("Долгота:"), panel_), 1, 2);
  place->addWidget(longitude_, 1, 3);
  place->addWidget(new QLabel(QStringLiteral("Летнее время:"), panel_), 2, 0);
  place->addWidget(daylightSaving_, 2, 1, 1, 3);
  place->setColumnStretch(1, 1);
  place->setColumnStretch(3, 1);
  layout->addLayout(place);

  auto* tabs = new QTabWidget(panel_);
  tabs->setObjectName(QStringLiteral("Channels"));
  for (int c = 0; c < kChannels; ++c) {
    tabs->addTab(MakeChannelTab(c), QStringLiteral("Канал %1").arg(c + 1));
  }
  layout->addWidget(tabs, 1);

  connect(year_, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int year) { Change([year](PlanSettings& s) { s.year = year; }); });
  connect(latitude_, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          [this](double value) { Change([value](PlanSettings& s) { s.latitude = value; }); });
  connect(longitude_, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          [this](double value) { Change([value](PlanSettings& s) { s.longitude = value; }); });
  connect(utcOffset_, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Change([value](PlanSettings& s) { s.zone.utcOffsetMinutes = value; }); });
  connect(daylightSaving_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
    const auto rule = static_cast<DaylightSaving>(daylightSaving_->currentData().toInt());
    Change([rule](PlanSettings& s) { s.zone.daylightSaving = rule; });
  });
  return panel_;
}

QWidget* PlanEditorDialog::MakeChannelTab(int c) {
  ChannelControls& controls = channels_[c];
  auto* tab = new QWidget(panel_);
  auto* layout = new QVBoxLayout(tab);

  auto* modeRow = new QHBoxLayout;
  controls.mode = new QComboBox(tab);
  controls.mode->setObjectName(Numbered("Mode", c));
  controls.mode->addItem(QStringLiteral("выключен"), static_cast<int>(ChannelMode::Off));
  controls.mode->addItem(QStringLiteral("от заката до рассвета"),
                         static_cast<int>(ChannelMode::DuskToDawn));
  controls.mode->addItem(QStringLiteral("по времени"), static_cast<int>(ChannelMode::Fixed));
  modeRow->addWidget(new QLabel(QStringLiteral("Режим:"), tab));
  modeRow->addWidget(controls.mode, 1);
  layout->addLayout(modeRow);

  controls.dusk = new QGroupBox(QStringLiteral("От заката до рассвета"), tab);
  controls.dusk->setObjectName(Numbered("Dusk", c));
  auto* dusk = new QFormLayout(controls.dusk);
  auto makeOffset = [&](const char* name) {
    auto* box = new QSpinBox(controls.dusk);
    box->setObjectName(Numbered(name, c));
    box->setRange(-720, 720);
    box->setSuffix(QStringLiteral(" мин"));
    box->setToolTip(QStringLiteral("Отрицательное число — раньше"));
    return box;
  };
  controls.onOffset = makeOffset("OnOffset");
  controls.offOffset = makeOffset("OffOffset");
  controls.depression = new QComboBox(controls.dusk);
  controls.depression->setObjectName(Numbered("Depression", c));
  controls.depression->addItem(QStringLiteral("стандартное, 0,833°"));
  controls.depression->addItem(QStringLiteral("гражданские сумерки, 6°"));
  controls.depression->addItem(QStringLiteral("другое"));
  controls.depression->setToolTip(
      QStringLiteral("Насколько центр Солнца ниже горизонта в момент заката и восхода"));
  controls.depressionValue = new QDoubleSpinBox(controls.dusk);
  controls.depressionValue->setObjectName(Numbered("DepressionValue", c));
  controls.depressionValue->setRange(-5, 18);
  controls.depressionValue->setDecimals(3);
  controls.depressionValue->setSingleStep(0.5);
  controls.depressionValue->setSuffix(QStringLiteral("°"));
  auto* depression = new QHBoxLayout;
  depression->addWidget(controls.depression, 1);
  depression->addWidget(controls.depressionValue);
  dusk->addRow(QStringLiteral("Включение после заката:"), controls.onOffset);
  dusk->addRow(QStringLiteral("Выключение после восхода:"), controls.offOffset);
  dusk->addRow(QStringLiteral("Погружение Солнца:"), depression);
  layout->addWidget(controls.dusk);

  controls.fixed = new QGroupBox(QStringLiteral("По времени"), tab);
  controls.fixed->setObjectName(Numbered("Fixed", c));
  auto* fixed = new QHBoxLayout(controls.fixed);
  controls.fixedOn = MakeTimeEdit(Numbered("FixedOn", c), controls.fixed);
  controls.fixedOff = MakeTimeEdit(Numbered("FixedOff", c), controls.fixed);
  fixed->addWidget(new QLabel(QStringLiteral("Включение:"), controls.fixed));
  fixed->addWidget(controls.fixedOn);
  fixed->addSpacing(12);
  fixed->addWidget(new QLabel(QStringLiteral("Выключение:"), controls.fixed));
  fixed->addWidget(controls.fixedOff);
  fixed->addStretch(1);
  layout->addWidget(controls.fixed);

  auto* cutOff = new QHBoxLayout;
  controls.cutOff = new QCheckBox(QStringLiteral("Ночной перерыв с"), tab);
  controls.cutOff->setObjectName(Numbered("CutOff", c));
  controls.cutOff->setToolTip(QStringLiteral("В эти часы канал выключен при любом режиме"));
  controls.cutOffFrom = MakeTimeEdit(Numbered("CutOffFrom", c), tab);
  controls.cutOffTo = MakeTimeEdit(Numbered("CutOffTo", c), tab);
  cutOff->addWidget(controls.cutOff);
  cutOff->addWidget(controls.cutOffFrom);
  cutOff->addWidget(new QLabel(QStringLiteral("до"), tab));
  cutOff->addWidget(controls.cutOffTo);
  cutOff->addStretch(1);
  layout->addLayout(cutOff);

  auto* exceptionsBox = new QGroupBox(QStringLiteral("Исключения по датам"), tab);
  auto* exceptions = new QVBoxLayout(exceptionsBox);
  controls.exceptions = new QTableWidget(0, 3, exceptionsBox);
  QTableWidget* table = controls.exceptions;
  table->setObjectName(Numbered("Exceptions", c));
  table->setHorizontalHeaderLabels(
      {QStringLiteral("С"), QStringLiteral("По"), QStringLiteral("Весь день")});
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setVisible(false);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setMinimumHeight(90);
  table->setToolTip(QStringLiteral("Дважды щёлкните дату, чтобы изменить её"));
  auto* note = new QLabel(
      QStringLiteral("Канал включён или выключен весь день; нижние строки важнее верхних."),
      exceptionsBox);
  note->setWordWrap(true);
  auto* tableButtons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Добавить"), exceptionsBox);
  add->setObjectName(Numbered("AddException", c));
  auto* remove = new QPushButton(QStringLiteral("Удалить"), exceptionsBox);
  remove->setObjectName(Numbered("RemoveException", c));
  tableButtons->addWidget(add);
  tableButtons->addWidget(remove);
  tableButtons->addStretch(1);
  exceptions->addWidget(note);
  exceptions->addWidget(table, 1);
  exceptions->addLayout(tableButtons);
  layout->addWidget(exceptionsBox, 1);

  connect(controls.mode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, c](int) {
    const auto mode = static_cast<ChannelMode>(channels_[c].mode->currentData().toInt());
    Change([c, mode](PlanSettings& s) { s.channels[c].mode = mode; });
  });
  connect(controls.onOffset, qOverload<int>(&QSpinBox::valueChanged), this, [this, c](int value) {
    Change([c, value](PlanSettings& s) { s.channels[c].onOffsetMinutes = value; });
  });
  connect(controls.offOffset, qOverload<int>(&QSpinBox::valueChanged), this, [this, c](int value) {
    Change([c, value](PlanSettings& s) { s.channels[c].offOffsetMinutes = value; });
  });
  connect(controls.depression, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this, c](int choice) {
            const double custom = channels_[c].depressionValue->value();
            Change([c, choice, custom](PlanSettings& s) {
              s.channels[c].depression = choice == kStandard ? planning::kStandardDepression
                                         : choice == kCivil  ? planning::kCivilDepression
                                                             : custom;
            });
          });
  connect(controls.depressionValue, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          [this, c](double value) {
            if (channels_[c].depression->currentIndex() != kCustom) return;
            Change([c, value](PlanSettings& s) { s.channels[c].depression = value; });
          });
  connect(controls.fixedOn, &QTimeEdit::timeChanged, this, [this, c] {
    const int minute = MinuteOf(channels_[c].fixedOn);
    Change([c, minute](PlanSettings& s) { s.channels[c].fixedOnMinute = minute; });
  });
  connect(controls.fixedOff, &QTimeEdit::timeChanged, this, [this, c] {
    const int minute = MinuteOf(channels_[c].fixedOff);
    Change([c, minute](PlanSettings& s) { s.channels[c].fixedOffMinute = minute; });
  });
  auto cutOffChanged = [this, c] {
    const ChannelControls& mine = channels_[c];
    std::optional<planning::NightCutOff> cut;
    if (mine.cutOff->isChecked()) cut = planning::NightCutOff{MinuteOf(mine.cutOffFrom), MinuteOf(mine.cutOffTo)};
    Change([c, cut](PlanSettings& s) { s.channels[c].cutOff = cut; });
  };
  connect(controls.cutOff, &QCheckBox::toggled, this, cutOffChanged);
  connect(controls.cutOffFrom, &QTimeEdit::timeChanged, this, cutOffChanged);
  connect(controls.cutOffTo, &QTimeEdit::timeChanged, this, cutOffChanged);
  connect(table, &QTableWidget::itemChanged, this, [this, c] { ReadExceptions(c); });
  connect(add, &QPushButton::clicked, this, [this, c] {
    Guarded([this, c] {
      const PlanDate first{settings_.year, 1, 1};
      AddExceptionRow(c, DateException{first, first, true});
      channels_[c].exceptions->setCurrentCell(channels_[c].exceptions->rowCount() - 1, kFrom);
      ReadExceptions(c);
    });
  });
  connect(remove, &QPushButton::clicked, this, [this, c] {
    Guarded([this, c] {
      QTableWidget* exceptionTable = channels_[c].exceptions;
      if (exceptionTable->currentRow() < 0) return;
      exceptionTable->removeRow(exceptionTable->currentRow());
      ReadExceptions(c);
    });
  });
  return tab;
}

QString PlanEditorDialog::FlashPath() const { return path_->text(); }

void PlanEditorDialog::PickFlashFile() {
  const QString current = path_->text();
  if (!current.isEmpty()) {
    const QFileInfo start(current);
    picker_->setDirectory(start.absolutePath());
    picker_->selectFile(start.fileName());
  }
  if (const auto chosen = dialogs_.ChooseFile(*picker_)) {
    path_->setText(QDir::toNativeSeparators(*chosen));
  }
}

void PlanEditorDialog::NewPlan() {
  if (!MayDiscard(QStringLiteral("Изменения плана не записаны. Начать новый план без них?"))) return;
  StartEditing(planning::DefaultSettings(QDate::currentDate().year()), true);
}

void PlanEditorDialog::EditPlan() {
  const QString flash = path_->text();
  if (flash.isEmpty()) {
    Say(QMessageBox::Information,
        QStringLiteral("Укажите flash-файл, план которого нужно изменить, или создайте новый план."));
    return;
  }
  const std::string settingsPath = planning::SettingsPathFor(ToLibrary(flash));
  if (!QFileInfo::exists(FromLibrary(settingsPath))) {
    Say(QMessageBox::Information,
        QStringLiteral("Рядом с flash-файлом «%1» нет файла параметров плана «%2»: файл записан не "
                       "этим редактором, или параметры удалены. Создайте новый план.")
            .arg(flash, QFileInfo(FromLibrary(settingsPath)).fileName()));
    return;
  }
  PlanSettings loaded;
  try {
    loaded = planning::LoadSettings(settingsPath);
  } catch (const std::exception& error) {
    Say(QMessageBox::Warning,
        QStringLiteral("Не удалось открыть параметры плана.\n\n%1").arg(FromLibrary(error.what())));
    return;
  }
  if (!MayDiscard(QStringLiteral("Изменения плана не записаны. Открыть план файла без них?"))) return;
  StartEditing(loaded, false);
}

bool PlanEditorDialog::Write() {
  if (!editing_) return false;
  if (problem_) {
    Say(QMessageBox::Warning,
        QStringLiteral("План нельзя записать: %1").arg(FromLibrary(*problem_)));
    return false;
  }
  QString path = path_->text();
  if (path.isEmpty()) {
    QFileDialog dialog(this, QStringLiteral("Записать план в flash-файл"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("bin"));
    dialog.setNameFilters({QStringLiteral("Flash-файлы (*.bin)"), QStringLiteral("Все файлы (*)")});
    const auto chosen = dialogs_.ChooseFile(dialog);
    if (!chosen) return false;
    path = QDir::toNativeSeparators(*chosen);
  }
  if (!PathFits(path)) return false;

  const std::string flash = ToLibrary(path);
  // A flash file without our settings beside it came from elsewhere: it is
  // somebody's plan that this one would replace for good.
  if (path != lastWritten_ && QFileInfo::exists(path) &&
      !QFileInfo::exists(FromLibrary(planning::SettingsPathFor(flash))) &&
      Say(QMessageBox::Question,
          QStringLiteral("Файл «%1» уже есть, и его план составлен не в этом редакторе. Заменить "
                         "его новым планом?")
              .arg(path),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
    return false;
  }
  try {
    planning::WritePlan(flash, settings_);
  } catch (const std::exception& error) {
    Say(QMessageBox::Critical,
        QStringLiteral("Не удалось записать план.\n\n%1").arg(FromLibrary(error.what())));
    return false;
  }
  path_->setText(path);
  lastWritten_ = path;
  unwritten_ = false;
  ShowState();
  return true;
}

void PlanEditorDialog::accept() {
  Guarded([this] {
    // The path goes back in code page 1251; a path it cannot hold stays here.
    if (!PathFits(path_->text())) return;
    // Leaving with the plan unwritten would lose it: write it first.
    if (editing_ && unwritten_ && !Write()) return;
    QDialog::accept();
  });
}

void PlanEditorDialog::reject() {
  Guarded([this] {
    if (!MayDiscard(QStringLiteral("Изменения плана не записаны. Закрыть редактор без них?"))) return;
    QDialog::reject();
  });
}

void PlanEditorDialog::StartEditing(const PlanSettings& settings, bool unwritten) {
  settings_ = settings;
  editing_ = true;
  unwritten_ = unwritten;
  lastWritten_.clear();
  ShowSettings();
  Rebuild();
}

void PlanEditorDialog::ShowSettings() {
  const bool wasFilling = filling_;
  filling_ = true;
  year_->setValue(settings_.year);
  latitude_->setValue(settings_.latitude);
  longitude_->setValue(settings_.longitude);
  utcOffset_->setValue(settings_.zone.utcOffsetMinutes);
  daylightSaving_->setCurrentIndex(
      daylightSaving_->findData(static_cast<int>(settings_.zone.daylightSaving)));
  for (int c = 0; c < kChannels; ++c) {
    const planning::ChannelSettings& channel = settings_.channels[c];
    ChannelControls& controls = channels_[c];
    controls.mode->setCurrentIndex(controls.mode->findData(static_cast<int>(channel.mode)));
    controls.onOffset->setValue(channel.onOffsetMinutes);
    controls.offOffset->setValue(channel.offOffsetMinutes);
    controls.depression->setCurrentIndex(ChoiceFor(channel.depression));
    controls.depressionValue->setValue(channel.depression);
    controls.fixedOn->setTime(TimeOfMinute(channel.fixedOnMinute));
    controls.fixedOff->setTime(TimeOfMinute(channel.fixedOffMinute));
    const planning::NightCutOff cut = channel.cutOff.value_or(planning::NightCutOff{});
    controls.cutOff->setChecked(channel.cutOff.has_value());
    controls.cutOffFrom->setTime(TimeOfMinute(cut.fromMinute));
    controls.cutOffTo->setTime(TimeOfMinute(cut.toMinute));
    controls.exceptions->setRowCount(0);
    for (const DateException& exception : channel.exceptions) AddExceptionRow(c, exception);
  }
  filling_ = wasFilling;
}

void PlanEditorDialog::Change(const std::function<void(PlanSettings&)>& edit) {
  if (filling_ || !editing_) return;
  Guarded([&] {
    edit(settings_);
    unwritten_ = true;
    Rebuild();
  });
}

void PlanEditorDialog::Rebuild() {
  problem_ = planning::ProblemIn(settings_);
  if (!problem_) {
    try {
      plan_ = planning::BuildYearPlan(settings_);
      picture_->SetPlan(plan_, settings_);
    } catch (const std::exception& error) {
      problem_ = error.what();
    }
  }
  ShowState();
}

void PlanEditorDialog::ShowState() {
  panel_->setEnabled(editing_);
  write_->setEnabled(editing_);

  // Controls that mean nothing in the channel's present mode stay greyed.
  const bool wasFilling = filling_;
  filling_ = true;
  for (int c = 0; c < kChannels; ++c) {
    ChannelControls& controls = channels_[c];
    const ChannelMode mode = settings_.channels[c].mode;
    controls.dusk->setEnabled(mode == ChannelMode::DuskToDawn);
    controls.fixed->setEnabled(mode == ChannelMode::Fixed);
    controls.depressionValue->setEnabled(controls.depression->currentIndex() == kCustom);
    // Setting a spin box rewrites its text: leave alone the one being typed in.
    const double depression = settings_.channels[c].depression;
    if (std::abs(controls.depressionValue->value() - depression) > 1e-9) {
      controls.depressionValue->setValue(depression);
    }
    controls.cutOffFrom->setEnabled(controls.cutOff->isChecked());
    controls.cutOffTo->setEnabled(controls.cutOff->isChecked());
  }
  filling_ = wasFilling;

  QString status;
  QString colour;
  if (!editing_) {
    status = QStringLiteral("Плана нет: создайте новый или откройте план выбранного flash-файла.");
    picture_->Clear();
  } else if (problem_) {
    status = QStringLiteral("Ошибка в параметрах: %1").arg(FromLibrary(*problem_));
    colour = QStringLiteral("#b00020");
  } else if (unwritten_) {
    status = QStringLiteral("Изменения не записаны.");
    colour = QStringLiteral("#a05a00");
  } else if (!lastWritten_.isEmpty()) {
    status = QStringLiteral("План записан в %1.").arg(lastWritten_);
  } else {
    status = QStringLiteral("План открыт, изменений нет.");
  }
  status_->setText(status);
  status_->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("color: %1").arg(colour));

  if (!editing_) {
    dayNote_->clear();
    clockChanges_->clear();
    return;
  }
  const int year = settings_.year;
  const QString first = DateText(planning::DateOfIndex(year, 0));
  dayNote_->setText(
      planning::IsLeapYear(year)
          ? QStringLiteral("День 0 — %1; год високосный, день 365 — 31 декабря.").arg(first)
          : QStringLiteral("День 0 — %1; в невисокосном году день 365 повторяет 31 декабря.")
                .arg(first));

  if (settings_.zone.daylightSaving == DaylightSaving::None) {
    clockChanges_->setText(QStringLiteral("Часы не переводятся: весь год %1.")
                               .arg(OffsetText(settings_.zone.utcOffsetMinutes)));
    return;
  }
  QStringList changes;
  const std::size_t days = planning::IsLeapYear(year) ? kDaysInPlan : kDaysInPlan - 1;
  for (std::size_t index = 0; index < days; ++index) {
    const PlanDate date = planning::DateOfIndex(year, index);
    if (planning::ClocksChangeOn(settings_.zone, date)) {
      changes << QStringLiteral("%1 (день %2)").arg(DateText(date)).arg(index);
    }
  }
  clockChanges_->setText(
      changes.size() == 2
          ? QStringLiteral("Перевод часов: на летнее время — %1, на зимнее — %2.")
                .arg(changes[0], changes[1])
          : QStringLiteral("Перевод часов: %1.").arg(changes.join(QStringLiteral(", "))));
}

void PlanEditorDialog::AddExceptionRow(int channel, const DateException& exception) {
  const bool wasFilling = filling_;
  filling_ = true;
  QTableWidget* table = channels_[channel].exceptions;
  const int row = table->rowCount();
  table->insertRow(row);
  auto* from = new QTableWidgetItem;
  from->setData(Qt::EditRole, ToQDate(exception.from));
  auto* to = new QTableWidgetItem;
  to->setData(Qt::EditRole, ToQDate(exception.to));
  auto* on = new QTableWidgetItem;
  on->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  on->setCheckState(exception.on ? Qt::Checked : Qt::Unchecked);
  on->setText(exception.on ? QStringLiteral("включён") : QStringLiteral("выключен"));
  table->setItem(row, kFrom, from);
  table->setItem(row, kTo, to);
  table->setItem(row, kOn, on);
  filling_ = wasFilling;
}

void PlanEditorDialog::ReadExceptions(int channel) {
  if (filling_ || !editing_) return;
  QTableWidget* table = channels_[channel].exceptions;
  std::vector<DateException> exceptions;
  filling_ = true;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* from = table->item(row, kFrom);
    const QTableWidgetItem* to = table->item(row, kTo);
    QTableWidgetItem* on = table->item(row, kOn);
    if (!from || !to || !on) continue;
    const bool isOn = on->checkState() == Qt::Checked;
    on->setText(isOn ? QStringLiteral("включён") : QStringLiteral("выключен"));
    exceptions.push_back({ToPlanDate(from->data(Qt::EditRole).toDate()),
                          ToPlanDate(to->data(Qt::EditRole).toDate()), isOn});
  }
  filling_ = false;
  Change([channel, &exceptions](PlanSettings& s) { s.channels[channel].exceptions = exceptions; });
}

bool PlanEditorDialog::PathFits(const QString& path) {
  char32_t unmappable = 0;
  const std::optional<std::string> bytes = Utf8ToCp1251(path.toStdString(), &unmappable);
  if (!bytes) {
    Say(QMessageBox::Warning,
        QStringLiteral("Путь содержит символ %1, которого нет в кодовой странице 1251.")
            .arg(FromLibrary(DescribeCharacter(unmappable))));
    return false;
  }
  if (bytes->size() > kPlanEditorMaxPath) {
    // The configurator takes back at most this much, and records no more.
    Say(QMessageBox::Warning, QStringLiteral("Путь длиннее %1 байт: конфигуратор его не примет.")
                                  .arg(kPlanEditorMaxPath));
    return false;
  }
  return true;
}

bool PlanEditorDialog::MayDiscard(const QString& question) {
  if (!editing_ || !unwritten_) return true;
  return Say(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
             QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton PlanEditorDialog::Say(QMessageBox::Icon icon, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton byDefault) {
  QMessageBox box(icon, windowTitle(), text, buttons, this);
  box.setDefaultButton(byDefault);
  if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("Да"));
  if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("Нет"));
  return dialogs_.Ask(box);
}

void PlanEditorDialog::Guarded(const std::function<void()>& handler) noexcept {
  l5::Guarded(handler, [this](const QString& failure) {
    Say(QMessageBox::Critical, QStringLiteral("Ошибка в редакторе плана.\n\n%1").arg(failure));
  });
}

}  // namespace l5::editor

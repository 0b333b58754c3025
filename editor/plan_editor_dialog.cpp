#include "editor/plan_editor_dialog.h"

#include "editing/typed_number.h"
#include "editing/zone_list.h"
#include "editor/day_table_model.h"
#include "editor/number_field.h"
#include "editor/plan_export.h"
#include "editor/year_picture.h"
#include "planning/calendar.h"
#include "planning/time_zone.h"
#include "qtshared/strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStringList>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace l5::editor {

namespace {

using planning::ChannelMode;
using planning::DateException;
using planning::DaylightSaving;
using planning::PlanDate;
using planning::PlanSettings;

QString OffsetText(int minutes) { return FromLibrary(UtcOffsetText(minutes)); }

QString Degrees(double value) { return FromLibrary(NumberText(value, 6)) + QStringLiteral("°"); }

// A box for a latitude or a longitude, in degrees as a decimal or in
// degrees, minutes and seconds.
NumberField* CoordinateField(QWidget* parent, bool latitude) {
  NumberField::Setup setup;
  setup.name = latitude ? QStringLiteral("Latitude") : QStringLiteral("Longitude");
  setup.title = latitude ? QStringLiteral("Широта") : QStringLiteral("Долгота");
  const double limit = latitude ? 90 : 180;
  setup.limits = QStringLiteral("от -%1 до %1°").arg(limit);
  setup.example =
      latitude
          ? QStringLiteral("59,94 или 59°56′N (59°56′ с.ш.); южная — со знаком минус или S")
          : QStringLiteral("30,31 или 30°19′E (30°19′ в.д.); западная — со знаком минус или W");
  setup.hint = latitude ? QStringLiteral(
                              "Северная широта положительна, южная отрицательна, %1.\n"
                              "Можно вставить с карты: 59.94, 59,94 или 59°56′30″N.")
                              .arg(setup.limits)
                        : QStringLiteral(
                              "Восточная долгота положительна, западная отрицательна, %1.\n"
                              "Можно вставить с карты: 30.31, 30,31 или 30°18′55″E.")
                              .arg(setup.limits);
  const NumberRule rule{latitude ? NumberKind::Latitude : NumberKind::Longitude, -limit, limit};
  setup.read = [rule](std::u32string_view text) { return ReadNumber(text, rule); };
  setup.write = Degrees;
  setup.step = 0.01;
  return new NumberField(std::move(setup), parent);
}

NumberField* UtcOffsetField(QWidget* parent) {
  NumberField::Setup setup;
  setup.name = QStringLiteral("UtcOffset");
  setup.title = QStringLiteral("Часовой пояс");
  setup.limits = QStringLiteral("от %1 до %2")
                     .arg(OffsetText(kMinUtcOffsetMinutes), OffsetText(kMaxUtcOffsetMinutes));
  setup.example = QStringLiteral("+3, 3:30, -05:00 или UTC+03:00");
  setup.hint = QStringLiteral(
                   "Поясное (зимнее) время: смещение от UTC, %1, например +3, -5:30 "
                   "или UTC+03:00")
                   .arg(setup.limits);
  setup.read = [](std::u32string_view text) { return ReadUtcOffset(text); };
  setup.write = [](double minutes) { return OffsetText(static_cast<int>(minutes)); };
  setup.step = 60;
  return new NumberField(std::move(setup), parent);
}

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

using editing::DepressionChoice;
constexpr int kCustom = static_cast<int>(DepressionChoice::Custom);

enum ExceptionColumn { kFrom, kTo, kOn };

// A list that may be narrower than its longest item, so that the panel fits a
// small screen; its items show whole when it is opened.
void MayShrink(QComboBox* box) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(12);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString StateText(bool on) { return on ? QStringLiteral("включён") : QStringLiteral("выключен"); }

// A box and the unit after it.
// A box with its unit after it, as the field of a form's row. A layout, not
// a widget holding them: a holder passing its focus on to the box puts a
// loop into Qt 5's Tab chain.
QHBoxLayout* WithUnit(QWidget* box, const QString& unit, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(box);
  row->addWidget(new QLabel(unit, parent));
  row->addStretch(1);
  return row;
}

// The settings panel's scroll area. It asks for the panel's whole height
// (QScrollArea asks for at most 24 lines), so that the dialog opens with
// nothing below the fold when the screen has the room; on a smaller screen
// the dialog is bounded and the panel scrolls.
class SettingsScroll : public QScrollArea {
 public:
  explicit SettingsScroll(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("SettingsScroll"));
    // The panel's boxes take the focus, not the frame around them: a Tab
    // stop here would show nothing.
    setFocusPolicy(Qt::NoFocus);
  }

  QSize sizeHint() const override {
    QSize size = QScrollArea::sizeHint();
    if (const QWidget* panel = widget()) {
      // The height its wrapped lines take beside the scroll bar: a bar once
      // shown narrows the panel, which then needs more than its own hint
      // and keeps the bar.
      int height = panel->sizeHint().height();
      if (panel->hasHeightForWidth()) {
        const int width = size.width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
        height = std::max(height, panel->heightForWidth(width));
      }
      size.setHeight(std::max(size.height(), height + 2 * frameWidth()));
    }
    return size;
  }
};

// Dates in the table of exceptions as they are written here, 10.01.2026,
// whatever the system's format, with a calendar to pick them from.
class DateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QString displayText(const QVariant& value, const QLocale& locale) const override {
    if (value.userType() == QMetaType::QDate) return value.toDate().toString(Format());
    return QStyledItemDelegate::displayText(value, locale);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* editor = new QDateEdit(parent);
    editor->setDisplayFormat(Format());
    editor->setCalendarPopup(true);
    return editor;
  }

 private:
  static QString Format() { return QStringLiteral("dd.MM.yyyy"); }
};

}  // namespace

class PlanEditorDialog::Screen : public editing::EditorScreen {
 public:
  explicit Screen(PlanEditorDialog& dialog) : d_(dialog) {}

  std::string FlashPath() const override { return ToLibrary(d_.path_->text()); }
  void SetFlashPath(const std::string& path) override { d_.path_->setText(FromLibrary(path)); }
  std::string NumberProblem() const override { return ToLibrary(d_.FieldProblem()); }
  void ShowWhatApplies(bool editing, const PlanSettings& settings) override {
    d_.ShowWhatApplies(editing, settings);
  }
  void ShowSettings(const PlanSettings& settings) override { d_.ShowSettings(settings); }
  void ShowUtcOffset(int minutes) override {
    const bool wasFilling = d_.filling_;
    d_.filling_ = true;
    d_.utcOffset_->SetValue(minutes);
    d_.filling_ = wasFilling;
  }
  void ShowPlaceText(const std::string& text) override {
    const bool wasFilling = d_.filling_;
    d_.filling_ = true;
    d_.place_->setText(FromLibrary(text));
    d_.filling_ = wasFilling;
  }
  void ShowPlaceOffers(const std::vector<std::string>& labels, bool open) override {
    QStringList list;
    for (const std::string& label : labels) list << FromLibrary(label);
    d_.placeOffers_->setStringList(list);
    if (open && !list.isEmpty()) {
      d_.placeCompleter_->complete();
    } else {
      d_.placeCompleter_->popup()->hide();
    }
  }
  void ShowZones(const std::vector<editing::ZoneChoice>& zones) override { d_.ShowZones(zones); }
  void ShowState(const editing::EditorState& state) override { d_.ShowState(state); }
  void ShowStatus(const std::string& text) override { d_.status_->setText(FromLibrary(text)); }
  void ShowPlan(const TYearPlan& plan, const PlanSettings& settings) override {
    d_.picture_->SetPlan(plan, settings);
    d_.days_->SetDays(planning::PlanOnTimes(plan), settings.year);
  }
  void RebuildWaits() override { d_.rebuildTimer_->start(); }

 private:
  PlanEditorDialog& d_;
};

class PlanEditorDialog::Boxes : public editing::EditorDialogs {
 public:
  explicit Boxes(PlanEditorDialog& dialog) : d_(dialog) {}

  void Tell(editing::Notice notice, const std::string& text) override {
    d_.Say(notice == editing::Notice::Information ? QMessageBox::Information
           : notice == editing::Notice::Warning   ? QMessageBox::Warning
                                                  : QMessageBox::Critical,
           FromLibrary(text));
  }
  bool Ask(const std::string& question) override {
    return d_.Say(QMessageBox::Question, FromLibrary(question), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
  }
  std::optional<std::string> AskFlashPath() override {
    QFileDialog dialog(&d_, QStringLiteral("Записать план во flash-файл"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("bin"));
    dialog.setNameFilters({QStringLiteral("Flash-файлы (*.bin)"), QStringLiteral("Все файлы (*)")});
    const auto chosen = d_.dialogs_.ChooseFile(dialog);
    if (!chosen) return std::nullopt;
    return ToLibrary(QDir::toNativeSeparators(*chosen));
  }
  std::optional<std::string> AskExportPath(editing::ExportKind kind) override {
    const auto chosen = d_.exports_->AskPath(kind);
    if (!chosen) return std::nullopt;
    return ToLibrary(*chosen);
  }

 private:
  PlanEditorDialog& d_;
};

PlanEditorDialog::PlanEditorDialog(const QString& flashPath, DialogHost& dialogs, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      screen_(std::make_unique<Screen>(*this)),
      boxes_(std::make_unique<Boxes>(*this)),
      editor_(*screen_, *boxes_) {
  setObjectName(QStringLiteral("PlanEditorDialog"));
  setWindowTitle(QStringLiteral("Редактор плана переключений"));
  setModal(true);
  // Dates, decimal commas and the calendar as the users read them.
  setLocale(QLocale(QLocale::Russian, QLocale::Russia));

  rebuildTimer_ = new QTimer(this);
  rebuildTimer_->setSingleShot(true);
  rebuildTimer_->setInterval(kRebuildDelayMs);
  connect(rebuildTimer_, &QTimer::timeout, this, [this] { editor_.RebuildNow(); });

  auto* layout = new QVBoxLayout(this);

  auto* row = new QHBoxLayout;
  auto* pathLabel = new QLabel(QStringLiteral("&Flash-файл:"), this);
  path_ = new QLineEdit(flashPath, this);
  path_->setObjectName(QStringLiteral("FlashPath"));
  path_->setToolTip(QStringLiteral("Файл расписания (flash-файл), в который записывается план"));
  path_->setMinimumWidth(200);
  pathLabel->setBuddy(path_);
  auto* pick = new QPushButton(QStringLiteral("&Выбрать..."), this);
  pick->setObjectName(QStringLiteral("PickFlashFile"));
  row->addWidget(pathLabel);
  row->addWidget(path_, 1);
  row->addWidget(pick);
  layout->addLayout(row);

  auto* actions = new QHBoxLayout;
  auto* create = new QPushButton(QStringLiteral("&Новый план"), this);
  create->setObjectName(QStringLiteral("NewPlan"));
  create->setToolTip(
      QStringLiteral("Начать план с параметров по умолчанию на текущий год, "
                     "а с 1 декабря — на следующий"));
  auto* edit = new QPushButton(QStringLiteral("&Изменить план"), this);
  edit->setObjectName(QStringLiteral("EditPlan"));
  edit->setToolTip(QStringLiteral("Открыть параметры, с которыми был записан этот flash-файл"));
  write_ = new QPushButton(QStringLiteral("&Записать план"), this);
  write_->setObjectName(QStringLiteral("WritePlan"));
  write_->setToolTip(QStringLiteral("Записать flash-файл и файл параметров плана рядом с ним"));
  actions->addWidget(create);
  actions->addWidget(edit);
  export_ = new QPushButton(QStringLiteral("&Экспорт"), this);
  export_->setObjectName(QStringLiteral("Export"));
  export_->setToolTip(
      QStringLiteral("Сохранить таблицу по дням или рисунок года в файл, "
                     "напечатать план или сохранить его в PDF"));
  auto* exports = new QMenu(export_);
  auto addExport = [&](const char* name, const QString& text, bool (PlanEditorDialog::*run)()) {
    QAction* action = exports->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, run] { Guarded([&] { (this->*run)(); }); });
  };
  addExport("ExportCsv", QStringLiteral("Сохранить таблицу в &CSV…"), &PlanEditorDialog::ExportCsv);
  addExport("ExportPng", QStringLiteral("Сохранить &рисунок в PNG…"), &PlanEditorDialog::ExportPng);
  exports->addSeparator();
  addExport("Print", QStringLiteral("&Печать…"), &PlanEditorDialog::Print);
  addExport("ExportPdf", QStringLiteral("Сохранить в P&DF…"), &PlanEditorDialog::ExportPdf);
  export_->setMenu(exports);
  actions->addWidget(write_);
  actions->addWidget(export_);
  actions->addStretch(1);
  layout->addLayout(actions);

  // The settings scroll and the picture shrinks, so that the dialog fits a
  // small screen or a large scale; the splitter gives either more room.
  auto* scroll = new SettingsScroll(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(MakeSettingsPanel());
  scroll->setMinimumWidth(panel_->minimumSizeHint().width() +
                          scroll->verticalScrollBar()->sizeHint().width() + 2);
  // Tab already scrolls the panel to the box it reaches; so must anything
  // else that moves the focus there: an Alt key, or a new exception whose
  // date takes the focus. A click is left alone: it was on what is seen,
  // and scrolling under the mouse would move the rest of the click.
  connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
    if (now && QApplication::mouseButtons() == Qt::NoButton && scroll->widget() &&
        scroll->widget()->isAncestorOf(now)) {
      scroll->ensureWidgetVisible(now);
    }
  });

  auto* view = new QWidget(this);
  auto* viewLayout = new QVBoxLayout(view);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  // The picture and the table of the same days share the room, one at a
  // time, so that neither makes the dialog too large for a small screen.
  views_ = new QTabWidget(view);
  views_->setObjectName(QStringLiteral("Views"));
  picture_ = new YearPicture(views_);
  days_ = new DayTableModel(this);
  exports_ = std::make_unique<PlanExport>(*this, dialogs_, *boxes_, editor_, *days_,
                                          [this] { return path_->text(); });
  dayTable_ = new QTableView(views_);
  dayTable_->setObjectName(QStringLiteral("DayTable"));
  dayTable_->setModel(days_);
  dayTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  dayTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  dayTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dayTable_->setAlternatingRowColors(true);
  dayTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  dayTable_->horizontalHeader()->setStretchLastSection(true);
  dayTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dayTable_->verticalHeader()->setDefaultSectionSize(dayTable_->fontMetrics().height() + 6);
  dayTable_->setToolTip(
      QStringLiteral("Когда включён каждый канал в каждый день плана; строка слева — номер дня "
                     "в файле плана"));
  views_->addTab(picture_, QStringLiteral("Рисунок год&а"));
  views_->addTab(dayTable_, QStringLiteral("&Таблица по дням"));
  // The tab bar's scroll arrows are for the mouse, as Qt 6 has them; Qt 5
  // would stop Tab on them too.
  for (QToolButton* arrow : views_->tabBar()->findChildren<QToolButton*>()) {
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  dayNote_ = new QLabel(view);
  dayNote_->setObjectName(QStringLiteral("DayNote"));
  dayNote_->setWordWrap(true);
  clockChanges_ = new QLabel(view);
  clockChanges_->setObjectName(QStringLiteral("ClockChanges"));
  clockChanges_->setWordWrap(true);
  viewLayout->addWidget(views_, 1);
  viewLayout->addWidget(dayNote_);
  viewLayout->addWidget(clockChanges_);

  auto* body = new QSplitter(Qt::Horizontal, this);
  body->setObjectName(QStringLiteral("Body"));
  body->setChildrenCollapsible(false);
  body->addWidget(scroll);
  body->addWidget(view);
  body->setStretchFactor(0, 0);
  body->setStretchFactor(1, 1);
  layout->addWidget(body, 1);

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("DialogButtons"));
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Отмена"));
  bottom->addWidget(status_, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  picker_ = new QFileDialog(this, QStringLiteral("Файл расписания"));
  picker_->setAcceptMode(QFileDialog::AcceptOpen);
  picker_->setFileMode(QFileDialog::ExistingFile);
  picker_->setNameFilters({QStringLiteral("Flash-файлы (*.bin)"), QStringLiteral("Все файлы (*)")});

  connect(pick, &QPushButton::clicked, this, [this] { Guarded([this] { PickFlashFile(); }); });
  connect(create, &QPushButton::clicked, this, [this] { Guarded([this] { NewPlan(); }); });
  connect(edit, &QPushButton::clicked, this, [this] { Guarded([this] { EditPlan(); }); });
  connect(write_, &QPushButton::clicked, this, [this] { Guarded([this] { Write(); }); });
  picture_->OnDayClicked([this](int day) { Guarded([&] { SelectDay(day); }); });
  connect(dayTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { picture_->SetSelectedDay(current.row()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  editor_.Start();

  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  FitScreen(screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

PlanEditorDialog::~PlanEditorDialog() {
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void PlanEditorDialog::FitScreen(const QSize& available) {
  // Opens as large as its contents ask, the settings panel whole, and at
  // least as large as is comfortable, but never larger than the screen.
  const QSize size = sizeHint().expandedTo(QSize(1000, 660)).boundedTo(available - QSize(16, 48));
  resize(size.expandedTo(minimumSizeHint()));
}

QWidget* PlanEditorDialog::MakeSettingsPanel() {
  panel_ = new QGroupBox(QStringLiteral("Параметры плана"), this);
  panel_->setObjectName(QStringLiteral("Settings"));
  auto* layout = new QVBoxLayout(panel_);

  auto* place = new QGridLayout;
  year_ = new QSpinBox(panel_);
  year_->setObjectName(QStringLiteral("Year"));
  year_->setRange(1901, 2099);
  yearNote_ = new QLabel(panel_);
  yearNote_->setObjectName(QStringLiteral("YearNote"));
  yearNote_->setWordWrap(true);
  yearNote_->hide();
  utcOffset_ = UtcOffsetField(panel_);
  latitude_ = CoordinateField(panel_, true);
  longitude_ = CoordinateField(panel_, false);
  daylightSaving_ = new QComboBox(panel_);
  daylightSaving_->setObjectName(QStringLiteral("DaylightSaving"));
  daylightSaving_->addItem(QStringLiteral("нет"), static_cast<int>(DaylightSaving::None));
  daylightSaving_->addItem(QStringLiteral("европейское (конец марта — конец октября)"),
                           static_cast<int>(DaylightSaving::European));
  daylightSaving_->setPlaceholderText(QStringLiteral("по базе часовых поясов"));
  daylightSaving_->setToolTip(
      QStringLiteral("Для пояса, выбранного по названию, перевод часов берётся из базы часовых "
                     "поясов; выбор правила здесь переключает на смещение от UTC"));
  MayShrink(daylightSaving_);

  place_ = new QLineEdit(panel_);
  place_->setObjectName(QStringLiteral("Place"));
  place_->setClearButtonEnabled(true);
  placeOffers_ = new QStringListModel(this);
  placeCompleter_ = new QCompleter(placeOffers_, this);
  placeCompleter_->setObjectName(QStringLiteral("PlaceOffers"));
  // The list is what the town search found, in its order: the search
  // already ignores case, ё and hyphens, which the completer's own
  // filtering would not.
  placeCompleter_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  placeCompleter_->setMaxVisibleItems(12);
  placeCompleter_->setWidget(place_);
  if (planning::PlaceSearchAvailable()) {
    place_->setPlaceholderText(QStringLiteral("начните вводить название города"));
    place_->setToolTip(
        QStringLiteral("Город с населением от 15 000 человек, по-русски или латиницей: выбор из "
                       "списка задаёт широту, долготу и часовой пояс. Координаты, введённые "
                       "вручную, оставляют название только подписью."));
  } else {
    place_->setEnabled(false);
    place_->setToolTip(
        QStringLiteral("Поиск городов недоступен: в этой сборке нет списка городов. "
                       "Введите широту и долготу."));
  }

  zone_ = new QComboBox(panel_);
  zone_->setObjectName(QStringLiteral("Zone"));
  MayShrink(zone_);
  zone_->setToolTip(
      planning::NamedZonesAvailable()
          ? QStringLiteral("Часовой пояс из базы часовых поясов, со всеми его переводами часов, "
                           "или «Смещение от UTC» с правилом летнего времени ниже")
          : QStringLiteral("В этой сборке нет базы часовых поясов: задайте смещение от UTC"));

  auto label = [this](const QString& text, QWidget* buddy) {
    auto* made = new QLabel(text, panel_);
    made->setBuddy(buddy);
    return made;
  };
  place->addWidget(label(QStringLiteral("&Место:"), place_), 0, 0);
  place->addWidget(place_, 0, 1, 1, 3);
  place->addWidget(label(QStringLiteral("&Широта:"), latitude_), 1, 0);
  place->addWidget(latitude_, 1, 1);
  place->addWidget(label(QStringLiteral("До&лгота:"), longitude_), 1, 2);
  place->addWidget(longitude_, 1, 3);
  place->addWidget(label(QStringLiteral("&Часовой пояс:"), zone_), 2, 0);
  place->addWidget(zone_, 2, 1, 1, 3);
  // The offset and the year share a row, and the rule has one of its own,
  // so that no row is wider than a small screen allows.
  place->addWidget(label(QStringLiteral("Сме&щение:"), utcOffset_), 3, 0);
  place->addWidget(utcOffset_, 3, 1);
  place->addWidget(label(QStringLiteral("&Год:"), year_), 3, 2);
  place->addWidget(year_, 3, 3);
  place->addWidget(label(QStringLiteral("Л&етнее время:"), daylightSaving_), 4, 0);
  place->addWidget(daylightSaving_, 4, 1, 1, 3);
  place->addWidget(yearNote_, 5, 0, 1, 4);
  place->setColumnStretch(1, 1);
  place->setColumnStretch(3, 1);
  layout->addLayout(place);
  // Tab goes through the grid as it reads, row by row and left to right,
  // not in the order the boxes were made.
  QWidget* const order[] = {place_,     latitude_, longitude_,     zone_,
                            utcOffset_, year_,     daylightSaving_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  auto* tabs = new QTabWidget(panel_);
  tabs->setObjectName(QStringLiteral("Channels"));
  for (int c = 0; c < kChannels; ++c) {
    tabs->addTab(MakeChannelTab(c), QStringLiteral("Канал &%1").arg(c + 1));
  }
  layout->addWidget(tabs, 1);

  connect(year_, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int year) { Change([year](PlanSettings& s) { s.year = year; }); });
  AddField(
      latitude_, [](const PlanSettings& s) { return s.latitude; },
      [](PlanSettings& s, double value) { s.latitude = value; });
  AddField(
      longitude_, [](const PlanSettings& s) { return s.longitude; },
      [](PlanSettings& s, double value) { s.longitude = value; });
  // A typed offset or a chosen rule makes the zone the manual one, so that
  // the list and the boxes never disagree.
  AddField(
      utcOffset_, [](const PlanSettings& s) { return planning::StandardOffset(s.zone, s.year); },
      [](PlanSettings& s, double value) {
        s.zone.name.clear();
        s.zone.utcOffsetMinutes = static_cast<int>(value);
      });
  connect(daylightSaving_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
    if (daylightSaving_->currentIndex() < 0 || filling_) return;
    editor_.ChooseDaylightSaving(
        static_cast<DaylightSaving>(daylightSaving_->currentData().toInt()));
  });
  connect(zone_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
    if (filling_) return;
    editor_.ChooseZone(ToLibrary(zone_->currentData().toString()));
  });

  connect(place_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { editor_.OfferPlaces(ToLibrary(typed)); });
  connect(placeCompleter_, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& chosen) { editor_.PickOffer(ToLibrary(chosen)); });
  connect(place_, &QLineEdit::returnPressed, this, [this] {
    if (placeCompleter_->popup()->isVisible()) return;  // the list takes the key
    editor_.PlaceEntered(ToLibrary(place_->text()));
  });
  connect(place_, &QLineEdit::editingFinished, this,
          [this] { editor_.PlaceLeft(ToLibrary(place_->text())); });
  return panel_;
}

void PlanEditorDialog::AddField(NumberField* box, std::function<double(const PlanSettings&)> get,
                                std::function<void(PlanSettings&, double)> set) {
  fields_.push_back({box, std::move(get), std::move(set)});
  const std::size_t index = fields_.size() - 1;
  box->OnEdited([this, index] {
    const Field& field = fields_[index];
    // A wrong number leaves the settings as they were; the state says why
    // the plan cannot be written.
    if (field.box->Wrong()) {
      editor_.NumberWentWrong();
      return;
    }
    const double value = field.box->Value();
    Change([&field, value](PlanSettings& s) { field.set(s, value); });
  });
}

QString PlanEditorDialog::FieldProblem() const {
  for (const Field& field : fields_) {
    if (field.box->Wrong()) return field.box->Problem();
  }
  return {};
}

QWidget* PlanEditorDialog::MakeChannelTab(int c) {
  ChannelControls& controls = channels_[c];
  auto* tab = new QWidget(panel_);
  auto* layout = new QVBoxLayout(tab);
  const QString channel = QStringLiteral("канал %1").arg(c + 1);

  auto* modeRow = new QHBoxLayout;
  controls.mode = new QComboBox(tab);
  controls.mode->setObjectName(Numbered("Mode", c));
  controls.mode->addItem(QStringLiteral("выключен"), static_cast<int>(ChannelMode::Off));
  controls.mode->addItem(QStringLiteral("от заката до восхода"),
                         static_cast<int>(ChannelMode::DuskToDawn));
  controls.mode->addItem(QStringLiteral("по времени"), static_cast<int>(ChannelMode::Fixed));
  MayShrink(controls.mode);
  auto* modeLabel = new QLabel(QStringLiteral("&Режим:"), tab);
  modeLabel->setBuddy(controls.mode);
  modeRow->addWidget(modeLabel);
  modeRow->addWidget(controls.mode, 1);
  layout->addLayout(modeRow);

  controls.dusk = new QGroupBox(QStringLiteral("От заката до восхода"), tab);
  controls.dusk->setObjectName(Numbered("Dusk", c));
  auto* dusk = new QFormLayout(controls.dusk);
  // Labels over their boxes when the panel is narrow.
  dusk->setRowWrapPolicy(QFormLayout::WrapLongRows);
  auto makeOffset = [&](const char* name, const QString& title) {
    NumberField::Setup setup;
    setup.name = Numbered(name, c);
    setup.title = QStringLiteral("%1 (%2)").arg(title, channel);
    setup.limits = QStringLiteral("от -720 до 720 мин");
    setup.example = QStringLiteral("15 или -30");
    setup.hint = QStringLiteral("В минутах, %1; отрицательное число — раньше").arg(setup.limits);
    setup.read = [](std::u32string_view text) {
      return ReadNumber(text, {NumberKind::Whole, -720, 720});
    };
    setup.write = [](double value) { return FromLibrary(NumberText(value, 0)); };
    auto* box = new NumberField(std::move(setup), controls.dusk);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-720")) + 40);
    return box;
  };
  controls.onOffset = makeOffset("OnOffset", QStringLiteral("Включение после заката"));
  controls.offOffset = makeOffset("OffOffset", QStringLiteral("Выключение после восхода"));
  controls.depression = new QComboBox(controls.dusk);
  controls.depression->setObjectName(Numbered("Depression", c));
  controls.depression->addItem(QStringLiteral("стандартное, 0,833°"));
  controls.depression->addItem(QStringLiteral("гражданские сумерки, 6°"));
  controls.depression->addItem(QStringLiteral("другое"));
  MayShrink(controls.depression);
  controls.depression->setToolTip(
      QStringLiteral("Насколько центр Солнца ниже горизонта в момент заката и восхода"));
  NumberField::Setup depressionSetup;
  depressionSetup.name = Numbered("DepressionValue", c);
  depressionSetup.title = QStringLiteral("Погружение Солнца (%1)").arg(channel);
  depressionSetup.limits = QStringLiteral("от -5 до 18°");
  depressionSetup.example = QStringLiteral("4,5");
  depressionSetup.hint =
      QStringLiteral("В градусах, %1; отрицательное — центр Солнца над горизонтом")
          .arg(depressionSetup.limits);
  depressionSetup.read = [](std::u32string_view text) {
    return ReadNumber(text, {NumberKind::Decimal, -5, 18});
  };
  depressionSetup.write = [](double value) {
    return FromLibrary(NumberText(value, 3)) + QStringLiteral("°");
  };
  depressionSetup.step = 0.5;
  controls.depressionValue = new NumberField(std::move(depressionSetup), controls.dusk);
  controls.depressionValue->setFixedWidth(
      controls.depressionValue->fontMetrics().horizontalAdvance(QStringLiteral("-10,125°")) + 16);
  auto* depression = new QHBoxLayout;
  depression->addWidget(controls.depression, 1);
  depression->addWidget(controls.depressionValue);
  auto boxLabel = [&](const QString& text, QWidget* box) {
    auto* label = new QLabel(text, controls.dusk);
    label->setBuddy(box);  // the row's Alt key reaches the box
    return label;
  };
  dusk->addRow(boxLabel(QStringLiteral("В&ключение после заката:"), controls.onOffset),
               WithUnit(controls.onOffset, QStringLiteral("мин"), controls.dusk));
  dusk->addRow(boxLabel(QStringLiteral("Выключение по&сле восхода:"), controls.offOffset),
               WithUnit(controls.offOffset, QStringLiteral("мин"), controls.dusk));
  auto* depressionLabel = new QLabel(QStringLiteral("&Погружение Солнца:"), controls.dusk);
  depressionLabel->setBuddy(controls.depression);
  dusk->addRow(depressionLabel, depression);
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
      {QStringLiteral("С"), QStringLiteral("По"), QStringLiteral("Весь день: включён/выключен")});
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->horizontalHeader()->setSectionResizeMode(kOn, QHeaderView::ResizeToContents);
  table->setItemDelegateForColumn(kFrom, new DateDelegate(table));
  table->setItemDelegateForColumn(kTo, new DateDelegate(table));
  table->verticalHeader()->setVisible(false);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setMinimumHeight(90);
  // A date opens for editing as soon as it is clicked or reached with the
  // keyboard, without a double-click nobody would guess.
  table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  table->setToolTip(
      QStringLiteral("Щёлкните дату, чтобы изменить её; флажок включает канал "
                     "на весь день, без флажка канал выключен весь день"));
  auto* note = new QLabel(
      QStringLiteral("Канал включён или выключен весь день; нижние строки важнее верхних."),
      exceptionsBox);
  note->setWordWrap(true);
  auto* tableButtons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("&Добавить"), exceptionsBox);
  add->setObjectName(Numbered("AddException", c));
  auto* remove = new QPushButton(QStringLiteral("&Удалить"), exceptionsBox);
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
  AddField(
      controls.onOffset, [c](const PlanSettings& s) { return s.channels[c].onOffsetMinutes; },
      [c](PlanSettings& s, double value) {
        s.channels[c].onOffsetMinutes = static_cast<int>(value);
      });
  AddField(
      controls.offOffset, [c](const PlanSettings& s) { return s.channels[c].offOffsetMinutes; },
      [c](PlanSettings& s, double value) {
        s.channels[c].offOffsetMinutes = static_cast<int>(value);
      });
  connect(controls.depression, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this, c](int choice) {
            if (filling_) return;
            editor_.ChooseDepression(c, static_cast<DepressionChoice>(choice),
                                     channels_[c].depressionValue->Value());
          });
  // The box is open only while "other" is chosen; otherwise it shows the
  // named depression.
  AddField(
      controls.depressionValue, [c](const PlanSettings& s) { return s.channels[c].depression; },
      [c](PlanSettings& s, double value) { s.channels[c].depression = value; });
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
    if (mine.cutOff->isChecked())
      cut = planning::NightCutOff{MinuteOf(mine.cutOffFrom), MinuteOf(mine.cutOffTo)};
    Change([c, cut](PlanSettings& s) { s.channels[c].cutOff = cut; });
  };
  connect(controls.cutOff, &QCheckBox::toggled, this, cutOffChanged);
  connect(controls.cutOffFrom, &QTimeEdit::timeChanged, this, cutOffChanged);
  connect(controls.cutOffTo, &QTimeEdit::timeChanged, this, cutOffChanged);
  connect(table, &QTableWidget::itemChanged, this, [this, c] { ReadExceptions(c); });
  connect(add, &QPushButton::clicked, this, [this, c] {
    Guarded([this, c] {
      AddExceptionRow(c, editor_.NewException());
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
  editor_.NewPlan(ToPlanDate(today_.isValid() ? today_ : QDate::currentDate()));
}

void PlanEditorDialog::EditPlan() { editor_.EditPlan(); }

bool PlanEditorDialog::Write() { return editor_.Write(); }

bool PlanEditorDialog::ExportCsv() { return editor_.ExportCsv(); }
bool PlanEditorDialog::ExportPng() { return exports_->Png(); }
bool PlanEditorDialog::Print() { return exports_->Print(); }
bool PlanEditorDialog::ExportPdf() { return exports_->Pdf(); }

void PlanEditorDialog::accept() {
  if (editor_.MayAccept()) QDialog::accept();
}

void PlanEditorDialog::reject() {
  if (editor_.MayReject()) QDialog::reject();
}

void PlanEditorDialog::ShowSettings(const PlanSettings& settings) {
  const bool wasFilling = filling_;
  filling_ = true;
  year_->setValue(settings.year);
  for (const Field& field : fields_) field.box->SetValue(field.get(settings));
  place_->setText(FromLibrary(settings.place));
  for (int c = 0; c < kChannels; ++c) {
    const planning::ChannelSettings& channel = settings.channels[c];
    ChannelControls& controls = channels_[c];
    controls.mode->setCurrentIndex(controls.mode->findData(static_cast<int>(channel.mode)));
    controls.depression->setCurrentIndex(static_cast<int>(editing::ChoiceFor(channel.depression)));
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
  if (filling_) return;
  editor_.Change(edit);
}

void PlanEditorDialog::ShowWhatApplies(bool editing, const PlanSettings& settings) {
  panel_->setEnabled(editing);
  write_->setEnabled(editing);
  export_->setEnabled(editing);

  // Controls that mean nothing in the channel's present mode stay greyed.
  const bool wasFilling = filling_;
  filling_ = true;
  for (int c = 0; c < kChannels; ++c) {
    ChannelControls& controls = channels_[c];
    const ChannelMode mode = settings.channels[c].mode;
    controls.dusk->setEnabled(mode == ChannelMode::DuskToDawn);
    controls.fixed->setEnabled(mode == ChannelMode::Fixed);
    controls.depressionValue->setEnabled(controls.depression->currentIndex() == kCustom);
    controls.cutOffFrom->setEnabled(controls.cutOff->isChecked());
    controls.cutOffTo->setEnabled(controls.cutOff->isChecked());
  }
  for (const Field& field : fields_) {
    const double setting = field.get(settings);
    if (!field.box->isEnabled() && (field.box->Wrong() || field.box->Value() != setting)) {
      field.box->SetValue(setting);
    }
  }
  filling_ = wasFilling;
}

void PlanEditorDialog::ShowState(const editing::EditorState& state) {
  const bool wasFilling = filling_;
  filling_ = true;
  zone_->setCurrentIndex(state.zoneIndex);
  daylightSaving_->setCurrentIndex(
      state.rule ? daylightSaving_->findData(static_cast<int>(*state.rule)) : -1);
  filling_ = wasFilling;

  yearNote_->setVisible(!state.yearNote.empty());
  if (!state.yearNote.empty()) yearNote_->setText(FromLibrary(state.yearNote));

  if (!state.editing) {
    picture_->Clear();
    days_->Clear();
  }
  status_->setText(FromLibrary(state.status));
  status_->setStyleSheet(
      state.tone == editing::StatusTone::Problem     ? QStringLiteral("color: #b00020")
      : state.tone == editing::StatusTone::Unwritten ? QStringLiteral("color: #a05a00")
                                                     : QString());
  // The picture shows the last plan the settings made; while they make none
  // it is greyed, with the reason over it. So is the table.
  picture_->SetStale(FromLibrary(state.stale));
  dayTable_->setEnabled(state.planCurrent);
  dayNote_->setText(FromLibrary(state.dayNote));
  clockChanges_->setText(FromLibrary(state.clockChanges));
}

void PlanEditorDialog::SelectDay(int day) {
  // The day clicked is one of the picture being shown; the table must show
  // the same plan.
  editor_.RebuildNow();
  if (day < 0 || day >= days_->rowCount()) return;
  dayTable_->selectRow(day);
  dayTable_->scrollTo(days_->index(day, DayTableModel::kDate), QAbstractItemView::PositionAtCenter);
  picture_->SetSelectedDay(day);
}

void PlanEditorDialog::ShowZones(const std::vector<editing::ZoneChoice>& zones) {
  const bool wasFilling = filling_;
  filling_ = true;
  zone_->clear();
  for (const editing::ZoneChoice& zone : zones) {
    zone_->addItem(FromLibrary(zone.label), FromLibrary(zone.name));
  }
  zone_->setEnabled(zone_->count() > 1);
  filling_ = wasFilling;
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
  on->setText(StateText(exception.on));
  table->setItem(row, kFrom, from);
  table->setItem(row, kTo, to);
  table->setItem(row, kOn, on);
  filling_ = wasFilling;
}

void PlanEditorDialog::ReadExceptions(int channel) {
  if (filling_ || !editor_.Editing()) return;
  QTableWidget* table = channels_[channel].exceptions;
  std::vector<DateException> exceptions;
  filling_ = true;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* from = table->item(row, kFrom);
    const QTableWidgetItem* to = table->item(row, kTo);
    QTableWidgetItem* on = table->item(row, kOn);
    if (!from || !to || !on) continue;
    const bool isOn = on->checkState() == Qt::Checked;
    on->setText(StateText(isOn));
    exceptions.push_back({ToPlanDate(from->data(Qt::EditRole).toDate()),
                          ToPlanDate(to->data(Qt::EditRole).toDate()), isOn});
  }
  filling_ = false;
  Change([channel, &exceptions](PlanSettings& s) { s.channels[channel].exceptions = exceptions; });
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
  editor_.Guarded(handler);
}

}  // namespace l5::editor

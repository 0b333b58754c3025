#include "editor/plan_editor_dialog.h"

#include "editing/typed_number.h"
#include "editing/zone_list.h"
#include "editor/channel_tab.h"
#include "editor/day_table_model.h"
#include "editor/number_field.h"
#include "editor/panel_parts.h"
#include "editor/plan_export.h"
#include "editor/year_picture.h"
#include "planning/calendar.h"
#include "planning/time_zone.h"
#include "qtshared/strings.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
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

PlanDate ToPlanDate(const QDate& date) { return {date.year(), date.month(), date.day()}; }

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
    ChannelTab::Host host{editor_, filling_, [this](const ChannelTab::Edit& edit) { Change(edit); },
                          [this](NumberField* box, auto get, auto set) {
                            AddField(box, std::move(get), std::move(set));
                          }};
    channels_[c] = new ChannelTab(c, std::move(host), panel_);
    tabs->addTab(channels_[c], QStringLiteral("Канал &%1").arg(c + 1));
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
  for (int c = 0; c < kChannels; ++c) channels_[c]->Show(settings.channels[c]);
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
  for (int c = 0; c < kChannels; ++c) channels_[c]->ShowWhatApplies(settings.channels[c].mode);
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

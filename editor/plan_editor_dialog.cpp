#include "editor/plan_editor_dialog.h"

#include "editing/typed_number.h"
#include "editing/zone_list.h"
#include "editor/channel_tab.h"
#include "editor/day_table_model.h"
#include "editor/number_field.h"
#include "editor/panel_parts.h"
#include "editor/place_zone_row.h"
#include "editor/plan_export.h"
#include "editor/settings_panel.h"
#include "editor/year_picture.h"
#include "planning/calendar.h"
#include "planning/time_zone.h"
#include "qtshared/strings.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
#include <QSplitter>
#include <QStringList>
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

PlanDate ToPlanDate(const QDate& date) { return {date.year(), date.month(), date.day()}; }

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
  void ShowWhatApplies(const editing::WhatApplies& applies, const PlanSettings& settings) override {
    d_.ShowWhatApplies(applies, settings);
  }
  void ShowSettings(const PlanSettings& settings) override { d_.ShowSettings(settings); }
  void ShowUtcOffset(int minutes) override { d_.panel_->Row().ShowUtcOffset(minutes); }
  void ShowPlaceText(const std::string& text) override { d_.panel_->Row().ShowPlaceText(text); }
  void ShowPlaceOffers(const std::vector<std::string>& labels, bool open) override {
    d_.panel_->Row().ShowPlaceOffers(labels, open);
  }
  void ShowZones(const std::vector<editing::ZoneChoice>& zones) override {
    d_.panel_->Row().ShowZones(zones);
  }
  void ShowState(const editing::EditorState& state) override { d_.ShowState(state); }
  void ShowStatus(const std::string& text) override { d_.status_->setText(FromLibrary(text)); }
  void ShowPlan(const TYearPlan& plan, const PlanSettings& settings) override {
    d_.picture_->SetPlan(plan, settings);
    d_.days_->SetDays(planning::PlanOnTimes(plan), settings.year, settings.holidays);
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
  panel_ = new SettingsPanel(
      editor_, filling_, [this](const SettingsPanel::Edit& edit) { Change(edit); }, this);
  scroll->setWidget(panel_);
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
  panel_->Show(settings);
  filling_ = wasFilling;
}

void PlanEditorDialog::Change(const std::function<void(PlanSettings&)>& edit) {
  if (filling_) return;
  editor_.Change(edit);
}

void PlanEditorDialog::ShowWhatApplies(const editing::WhatApplies& applies,
                                       const PlanSettings& settings) {
  panel_->setEnabled(applies.editing);
  write_->setEnabled(applies.editing);
  export_->setEnabled(applies.editing);
  // Controls that mean nothing in the channel's present mode stay greyed.
  const bool wasFilling = filling_;
  filling_ = true;
  panel_->ShowWhatApplies(applies, settings);
  filling_ = wasFilling;
}

void PlanEditorDialog::ShowState(const editing::EditorState& state) {
  panel_->Row().ShowState(state);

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

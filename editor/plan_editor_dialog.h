// The stand-in plan editor's dialog: the flash file path it was given, a way
// to pick another flash file, and a small editor for the plan that goes into
// it: where the lights are, the time zone, when each of the three channels is
// on, and a picture of the whole year those settings make.
//
// The dialog runs inside a plain C entry point of a library that the host
// loads and unloads around each call, so nothing here may throw out of a
// handler, and nothing registers with Qt's meta-object system (no Q_OBJECT).
#pragma once

#include "conversion/year_plan.h"
#include "planning/places.h"
#include "planning/plan_settings.h"
#include "qtshared/dialog_host.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QMessageBox>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QCompleter;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QSpinBox;
class QStringListModel;
class QTableView;
class QTableWidget;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace l5::editor {

class DayTableModel;
class NumberField;
class YearPicture;

class PlanEditorDialog : public QDialog {
 public:
  /// Every modal box the dialog opens goes through `dialogs`, so that tests
  /// can answer them as a user would.
  explicit PlanEditorDialog(const QString& flashPath, DialogHost& dialogs = ScreenDialogs(),
                            QWidget* parent = nullptr);
  /// Cuts its boxes off from its handlers first: a box that has the focus
  /// as the dialog goes would tell them it was left (the place box would
  /// look its text up) when the dialog is no longer there.
  ~PlanEditorDialog() override;

  /// Sizes the dialog for a screen whose free area (less the task bar) is
  /// `available`; the dialog does so for its own screen when it is made,
  /// and a test may stand in another screen this way.
  void FitScreen(const QSize& available);

  /// The flash file path to hand back: the chosen one once confirmed.
  QString FlashPath() const;

  /// The picker for an existing flash file; it starts from the current path.
  QFileDialog& Picker() { return *picker_; }

  /// The day a new plan is made on (today unless set): from 1 December a new
  /// plan is for the coming year, the current one being nearly over.
  void SetToday(const QDate& today) { today_ = today; }

  /// Whether a plan is open for editing, and whether it has changed since it
  /// was opened or last written.
  bool Editing() const { return editing_; }
  bool Unwritten() const { return unwritten_; }

  /// The plan being edited, and the year plan it made when it was last valid.
  /// The year is built anew when typing pauses (RebuildNow); asking for it
  /// builds it first if an edit is still waiting.
  const planning::PlanSettings& Settings() const { return settings_; }
  const TYearPlan& Plan() {
    RebuildNow();
    return plan_;
  }

  /// How long after an edit the year is built again: a box takes each key
  /// at once, and the year, its picture and its table (sun times for 366
  /// days of three channels, far more than a key may take) follow once the
  /// typing pauses.
  static constexpr int kRebuildDelayMs = 200;
  /// Builds the year, its picture and its table now if an edit is waiting
  /// for them. Every action that uses the plan (writing, exporting,
  /// printing, closing, opening another) does so first.
  void RebuildNow();
  /// Whether an edit is waiting for the year to be built.
  bool RebuildPending() const;

  /// The buttons' actions.
  void NewPlan();
  void EditPlan();
  /// Writes the flash file and its settings; false when nothing was written
  /// (the user was told why, or cancelled).
  bool Write();

  /// The plan's days as `l5s plan --csv` prints them, the picture as PNG,
  /// the heading, picture and table printed or as PDF. Each asks where (or
  /// on which printer) first; false when nothing was written.
  bool ExportCsv();
  bool ExportPng();
  bool Print();
  bool ExportPdf();

  void accept() override;
  void reject() override;

 private:
  struct ChannelControls {
    QComboBox* mode = nullptr;
    QGroupBox* dusk = nullptr;
    NumberField* onOffset = nullptr;
    NumberField* offOffset = nullptr;
    QComboBox* depression = nullptr;
    NumberField* depressionValue = nullptr;
    QGroupBox* fixed = nullptr;
    QTimeEdit* fixedOn = nullptr;
    QTimeEdit* fixedOff = nullptr;
    QCheckBox* cutOff = nullptr;
    QTimeEdit* cutOffFrom = nullptr;
    QTimeEdit* cutOffTo = nullptr;
    QTableWidget* exceptions = nullptr;
  };

  /// A number box whose text stands for one setting: `get` shows the
  /// setting, `set` takes a right number into it.
  struct Field {
    NumberField* box = nullptr;
    std::function<double(const planning::PlanSettings&)> get;
    std::function<void(planning::PlanSettings&, double)> set;
  };

  QWidget* MakeSettingsPanel();
  QWidget* MakeChannelTab(int channel);
  void AddField(NumberField* box, std::function<double(const planning::PlanSettings&)> get,
                std::function<void(planning::PlanSettings&, double)> set);
  /// The first number box whose text is wrong, as a sentence; empty when none.
  QString FieldProblem() const;
  void PickFlashFile();

  void StartEditing(const planning::PlanSettings& settings, bool unwritten);
  /// Puts settings_ into the controls without taking it for a change.
  void ShowSettings();
  /// Applies a change the user made to settings_, shows at once what is
  /// wrong with it, and builds the year once the typing pauses.
  void Change(const std::function<void(planning::PlanSettings&)>& edit);
  /// Checks settings_ and builds the year, its picture and its table from
  /// them, whether or not an edit is waiting.
  void Rebuild();
  void ShowState();
  /// Selects the day's row in the table and marks it in the picture.
  void SelectDay(int day);
  void ReadExceptions(int channel);
  void AddExceptionRow(int channel, const planning::DateException& exception);

  /// Offers the towns whose name begins with what is typed in the place box.
  void OfferPlaces(const QString& typed);
  /// Takes the town's coordinates and zone, and its name as the place.
  void PickPlace(const planning::Place& place);
  /// The place box left with a text that names no picked town.
  void PlaceTyped();
  /// The zone list's items, with their offsets in the plan's year.
  void FillZones();
  /// Puts the zone of settings_ into the zone list and the daylight saving
  /// list (blank while a named zone rules).
  void ShowZone();

  /// Asks where to save an export, starting beside the flash file.
  std::optional<QString> AskExportPath(const QString& title, const QString& suffix,
                                       const QString& filter);
  /// Writes `bytes` as the whole file or not at all; says why it failed.
  bool SaveWhole(const QString& path, const QByteArray& bytes, const QString& what);
  /// Whether there is a current plan to export; says why not.
  bool HasPlanToExport();
  /// The heading, the picture and the table of days, over as many pages as
  /// they need.
  void PaintDocument(QPainter& painter, const std::function<void()>& newPage) const;

  bool PathFits(const QString& path);
  /// Asks before throwing away changes that were not written.
  bool MayDiscard(const QString& question);
  QMessageBox::StandardButton Say(QMessageBox::Icon icon, const QString& text,
                                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                  QMessageBox::StandardButton byDefault = QMessageBox::Ok);
  /// Runs a handler; anything it throws is shown, never passed on.
  void Guarded(const std::function<void()>& handler) noexcept;

  DialogHost& dialogs_;
  QLineEdit* path_ = nullptr;
  QFileDialog* picker_ = nullptr;
  QPushButton* write_ = nullptr;
  QPushButton* export_ = nullptr;
  QLabel* status_ = nullptr;
  QGroupBox* panel_ = nullptr;
  QSpinBox* year_ = nullptr;
  QLabel* yearNote_ = nullptr;
  NumberField* latitude_ = nullptr;
  NumberField* longitude_ = nullptr;
  NumberField* utcOffset_ = nullptr;
  QComboBox* daylightSaving_ = nullptr;
  QLineEdit* place_ = nullptr;
  QCompleter* placeCompleter_ = nullptr;
  QStringListModel* placeOffers_ = nullptr;
  std::vector<planning::Place> offers_;  // what placeOffers_ lists, in its order
  QComboBox* zone_ = nullptr;
  int zoneYear_ = 0;  // the year the zone list's offsets are for
  std::vector<Field> fields_;
  std::array<ChannelControls, kChannels> channels_;
  YearPicture* picture_ = nullptr;
  QTabWidget* views_ = nullptr;
  QTableView* dayTable_ = nullptr;
  DayTableModel* days_ = nullptr;
  QLabel* dayNote_ = nullptr;
  QLabel* clockChanges_ = nullptr;
  QTimer* rebuildTimer_ = nullptr;  // runs while an edit waits for the year

  bool editing_ = false;
  bool unwritten_ = false;
  bool filling_ = false;  // the controls are being set from settings_
  planning::PlanSettings settings_;
  TYearPlan plan_;
  std::optional<QString> problem_;  // why settings_ makes no plan, worded
  QString lastWritten_;
  QDate today_;
  /// The coming year, when the new plan was started on it in December.
  std::optional<int> comingYear_;
};

}  // namespace l5::editor

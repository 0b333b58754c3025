// The top of the editor's settings: where the lights are (the place box with
// the towns it finds, the latitude and the longitude), the time zone (the
// zone list, the offset and the daylight saving rule) and the plan's year,
// in one grid of the settings panel.
#pragma once

#include "editing/editor_screen.h"
#include "editing/plan_editor.h"
#include "editing/zone_list.h"
#include "planning/plan_settings.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QCompleter;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QSpinBox;
class QStringListModel;
class QWidget;

namespace l5::editor {

class NumberField;

class PlaceZoneRow {
 public:
  using Edit = std::function<void(planning::PlanSettings&)>;
  using AddField = std::function<void(NumberField*)>;

  /// Makes the controls in `panel`; their signals reach the behaviour with
  /// `context` as their receiver. `filling` is true while the controls are
  /// being set from the settings.
  PlaceZoneRow(QWidget* panel, QObject* context, editing::PlanEditor& editor, bool& filling);

  /// The grid, for the panel's layout.
  QGridLayout* Grid() const { return grid_; }
  /// Registers the number boxes and connects the controls' signals: after
  /// the channels' boxes, so that a wrong channel box is named first.
  void Connect(const AddField& addField, const std::function<void(const Edit&)>& change);

  /// The year and the place's name (the number boxes are the panel's).
  void Show(const planning::PlanSettings& settings);
  void ShowUtcOffset(int minutes);
  void ShowPlaceText(const std::string& text);
  void ShowPlaceOffers(const std::vector<std::string>& labels, bool open);
  void ShowZones(const std::vector<editing::ZoneChoice>& zones);
  /// The zone chosen, the rule, and the note on the coming year.
  void ShowState(const editing::EditorState& state);

 private:
  QObject* context_;
  editing::PlanEditor& editor_;
  bool& filling_;
  QGridLayout* grid_ = nullptr;
  QSpinBox* year_ = nullptr;
  QLabel* yearNote_ = nullptr;
  NumberField* latitude_ = nullptr;
  NumberField* longitude_ = nullptr;
  NumberField* utcOffset_ = nullptr;
  QComboBox* daylightSaving_ = nullptr;
  QLineEdit* place_ = nullptr;
  QCompleter* placeCompleter_ = nullptr;
  QStringListModel* placeOffers_ = nullptr;
  QComboBox* zone_ = nullptr;
};

}  // namespace l5::editor

// The plan's holidays in the editor's settings panel: Russia's holidays by
// one check, and the user's own dates in a list, typed into a box under it
// and added or removed by its buttons.
#pragma once

#include "editing/plan_editor.h"
#include "planning/night_rules.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace l5::editor {

class HolidayList : public QGroupBox {
 public:
  /// `filling` is true while the dialog's controls are being set from the
  /// settings: the check's signal is then no user's change.
  HolidayList(editing::PlanEditor& editor, bool& filling, QWidget* parent);

  /// Puts the holidays into the check and the list (the dialog is filling).
  void Show(const planning::Holidays& holidays);

 private:
  void ShowList(const planning::Holidays& holidays);

  editing::PlanEditor& editor_;
  bool& filling_;
  QCheckBox* russia_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* date_ = nullptr;
};

}  // namespace l5::editor

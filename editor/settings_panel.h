// The editor's settings panel, "Параметры плана": the place and zone row
// over the three channels' tabs, and the plan's holidays under them. It keeps which number box
// stands for which setting, so that it can show the settings and say which box is wrong.
#pragma once

#include "editing/editor_screen.h"
#include "editing/plan_editor.h"
#include "planning/plan_settings.h"

#include <QGroupBox>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace l5::editor {

class ChannelTab;
class HolidayList;
class NumberField;
class PlaceZoneRow;

class SettingsPanel : public QGroupBox {
 public:
  using Edit = std::function<void(planning::PlanSettings&)>;

  /// `change` takes the user's changes; `filling` is true while the
  /// controls are being set from the settings.
  SettingsPanel(editing::PlanEditor& editor, bool& filling, std::function<void(const Edit&)> change,
                QWidget* parent);
  ~SettingsPanel() override;

  PlaceZoneRow& Row() { return *row_; }

  /// Puts the settings into every control (the dialog is filling).
  void Show(const planning::PlanSettings& settings);
  /// Opens what applies and greys the rest; a number box closed while its
  /// text was wrong shows its setting again.
  void ShowWhatApplies(const editing::WhatApplies& applies, const planning::PlanSettings& settings);

 private:
  /// A number box, each standing for one setting.
  void AddField(NumberField* box);

  editing::PlanEditor& editor_;
  bool& filling_;
  std::function<void(const Edit&)> change_;
  std::unique_ptr<PlaceZoneRow> row_;
  std::array<ChannelTab*, kChannels> channels_{};
  HolidayList* holidays_ = nullptr;
  std::vector<NumberField*> fields_;
};

}  // namespace l5::editor

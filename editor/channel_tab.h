// One channel's tab of the editor's settings: its mode, its offsets from
// dusk and dawn and the Sun's depression, its fixed times, its night
// cut-off and the nights it holds in, the days the channel works and its
// date exceptions. The controls' object names carry the
// channel's number (Mode1, OnOffset2, Exceptions3...).
#pragma once

#include "editing/plan_editor.h"
#include "planning/plan_settings.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTableWidget;
class QTimeEdit;

namespace l5::editor {

class NumberField;

class ChannelTab : public QWidget {
 public:
  using Edit = std::function<void(planning::PlanSettings&)>;

  /// What a tab needs of the dialog it sits in.
  struct Host {
    editing::PlanEditor& editor;
    /// True while the dialog's controls are being set from the settings:
    /// their signals are then no user's change.
    bool& filling;
    /// A change the user made (ignored while filling).
    std::function<void(const Edit&)> change;
    /// Registers a number box, which knows the setting it stands for.
    std::function<void(NumberField*)> addField;
  };

  ChannelTab(int channel, Host host, QWidget* parent);

  /// Puts the channel's settings into the controls (the dialog is filling).
  void Show(const planning::ChannelSettings& channel);
  /// Greys the controls that mean nothing for the channel's settings (its
  /// mode, whether it has a cut-off, whether it works every day).
  void ShowWhatApplies(const planning::ChannelSettings& channel);

 private:
  void AddExceptionRow(const planning::DateException& exception);
  void ReadExceptions();

  int channel_;
  Host host_;
  QComboBox* mode_ = nullptr;
  QGroupBox* dusk_ = nullptr;
  NumberField* onOffset_ = nullptr;
  NumberField* offOffset_ = nullptr;
  QComboBox* depression_ = nullptr;
  NumberField* depressionValue_ = nullptr;
  QGroupBox* fixed_ = nullptr;
  QTimeEdit* fixedOn_ = nullptr;
  QTimeEdit* fixedOff_ = nullptr;
  QCheckBox* cutOff_ = nullptr;
  QTimeEdit* cutOffFrom_ = nullptr;
  QTimeEdit* cutOffTo_ = nullptr;
  std::array<QCheckBox*, 7> nights_{};  // Monday first
  std::array<QCheckBox*, 7> days_{};
  QCheckBox* onHolidays_ = nullptr;
  QTableWidget* exceptions_ = nullptr;
};

}  // namespace l5::editor

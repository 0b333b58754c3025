// The Windows editor's settings, "Параметры плана": the place and zone row
// over the three channels' tabs, and the plan's holidays under them, with
// the number boxes among them. It greys what means nothing for the plan or
// the channel's mode and says which number box is wrong.
#pragma once

#include "editing/what_applies.h"
#include "editor-win32/channel_tab.h"
#include "editor-win32/dialog_parts.h"
#include "editor-win32/holiday_list.h"
#include "editor-win32/number_boxes.h"
#include "editor-win32/place_zone_row.h"
#include "planning/plan_settings.h"

#include <string>

namespace l5::stand_in {

class SettingsPanel {
 public:
  explicit SettingsPanel(Host host);

  void Initialise();
  PlaceZoneRow& Row() { return row_; }
  /// Puts the settings into every control.
  void Show(const planning::PlanSettings& settings);
  /// Opens what the plan being edited and the channel's mode use, and greys
  /// the rest (the plan's buttons too); a number box closed while its text
  /// was wrong shows its setting again.
  void ShowWhatApplies(const editing::WhatApplies& applies,
                       const planning::PlanSettings& settings) const;

 private:
  Host host_;
  PlaceZoneRow row_;
  ChannelTab channels_;
  NumberBoxes numbers_;
  HolidayList holidays_;
};

}  // namespace l5::stand_in

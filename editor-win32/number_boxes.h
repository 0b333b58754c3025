// The dialog's number boxes, each standing for one setting (the latitude,
// the longitude, the UTC offset, and a channel's offsets and depression):
// the text typed goes to the editor, which reads it by the setting's rule
// and keeps a wrong text as the box's own, a channel's boxes one for each
// channel although one set of boxes shows the chosen channel's.
#pragma once

#include "editing/number_fields.h"
#include "editor-win32/dialog_parts.h"
#include "planning/plan_settings.h"

#include <functional>
#include <string>

namespace l5::stand_in {

class NumberBoxes {
 public:
  /// `channel` tells the channel of the tab chosen, which a channel's
  /// boxes show.
  NumberBoxes(Host host, std::function<int()> channel);

  /// The plan's boxes (`ofChannel` false) or the chosen channel's, from
  /// `settings` (the dialog is filling).
  void Show(const planning::PlanSettings& settings, bool ofChannel) const;
  /// A box greyed while its text was wrong shows its setting again: the
  /// user could not reach it to correct it.
  void ShowGreyed(const planning::PlanSettings& settings) const;

 private:
  void Edited(int id) const;

  Host host_;
  std::function<int()> channel_;
};

}  // namespace l5::stand_in

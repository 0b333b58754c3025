// The texts left in the plan editor's number boxes that are no right
// number. Each box keeps its own until it is mended, a channel's boxes one
// for each channel, whether the dialog gives every channel boxes of its own
// or shows the chosen channel's in one set: choosing another channel and
// coming back shows the text the user left, and the plan cannot be written
// while any box that applies holds a wrong text.
#pragma once

#include "editing/number_fields.h"
#include "editing/typed_number.h"
#include "editing/what_applies.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace l5::editing {

class WrongNumbers {
 public:
  /// Reads `text` typed into the box of `field` (of `channel`, for a
  /// channel's boxes): a wrong text is kept for the box, a right one
  /// forgets the box's.
  TypedNumber Type(NumberField field, int channel, std::string_view text);
  /// The wrong text the box holds, if any.
  std::optional<std::string> Text(NumberField field, int channel) const;
  /// The first wrong text among the boxes that apply, the plan's before
  /// the channels', as a sentence without its full stop; empty when none.
  std::string Problem(const WhatApplies& applies) const;
  /// Forgets the texts of the boxes that no longer apply: a greyed box
  /// shows its setting again, since the user cannot reach it to mend it.
  void KeepOpen(const WhatApplies& applies);
  /// The box shows its setting again.
  void Forget(NumberField field, int channel = 0);
  /// Every box shows its setting again.
  void Clear() { texts_.clear(); }

 private:
  /// The channel (-1 for the plan's boxes) and the field: in the order
  /// the problems are named.
  using Box = std::pair<int, NumberField>;
  static Box BoxOf(NumberField field, int channel);
  static bool Applies(const Box& box, const WhatApplies& applies);

  std::map<Box, std::string> texts_;
};

}  // namespace l5::editing

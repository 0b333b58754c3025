// What `l5s check` prints: how far a plan is from dusk and dawn, month by
// month, as text or as JSON.
#pragma once

#include "planning/plan_check.h"
#include "planning/plan_settings.h"

#include <optional>
#include <ostream>
#include <string>

namespace l5 {

/// What the check's figures do not say themselves.
struct CheckHeading {
  /// The town as Describe words it, or empty for coordinates given.
  std::string place;
  enum class YearFrom {
    Given,     ///< --year
    Settings,  ///< the settings kept beside the flash file
    Today,     ///< the year a plan begun today is for
  };
  YearFrom yearFrom = YearFrom::Given;
  /// The plan's settings the check followed, if any, and where from.
  std::optional<planning::PlanSettings> settings;
  enum class SettingsFrom {
    None,
    Beside,  ///< kept beside the flash file
    Given,   ///< --settings
  };
  SettingsFrom settingsFrom = SettingsFrom::None;
  /// The settings' file as the user knows it ("standard input" for "-").
  std::string settingsName;
};

/// The place, year, depression and tolerance on one line, then for each
/// channel compared a table of months with the earliest and latest switch-on
/// against dusk and switch-off against dawn, the worst of the year with its
/// date, and whether it is within the tolerance. Says so when no channel
/// switches on in the evening and off in the morning. With settings, names
/// what of each channel they made no difference; without, a check beyond
/// the tolerance says that a cut-off cannot be told from a fault.
void PrintCheckReport(const planning::PlanCheck& check, const CheckHeading& heading,
                      std::ostream& out);

/// The same as one JSON object, for scripts (docs/checking-plans.md shows
/// its shape).
void PrintCheckJson(const planning::PlanCheck& check, const CheckHeading& heading,
                    std::ostream& out);

}  // namespace l5

// Writing a plan: its flash file and, beside it, the settings that made it.
#pragma once

#include "planning/plan_settings.h"

#include <string>

namespace l5::planning {

/// Whether the flash file at `flashPath` was made elsewhere: it is there and
/// has no settings beside it (SettingsPathFor), so a plan written over it
/// would replace somebody's plan that no settings can make again. Whoever
/// writes plans asks first and replaces such a file only when told to. A
/// flash file that is not there (or a folder in its place) was made nowhere.
bool MadeElsewhere(const std::string& flashPath);

/// Writes the flash file for the settings at `flashPath` and the settings
/// beside it (SettingsPathFor), as one: afterwards both are new, or, after
/// an error, both are as they were, so that a flash file never sits beside
/// settings that did not make it.
///
/// Both paths are checked first (neither may be a folder or anything else a
/// save refuses). Each file is replaced whole, never in part: first the settings, then the
/// flash file. If the flash file cannot be written, the old settings are put
/// back (or the new ones removed where there were none).
///
/// Throws SettingsError for settings out of range, SaveRefusedError when the
/// settings' path is the flash file itself (through a link), and the file
/// errors of the conversion (a folder in the way, a folder that takes no
/// files).
void WritePlan(const std::string& flashPath, const PlanSettings& settings);

}  // namespace l5::planning

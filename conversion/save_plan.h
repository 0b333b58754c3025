// The conversion as one operation: flash file in, timer plan file out.
#pragma once

#include "conversion/year_plan.h"

#include <string>

namespace l5 {

/// When `flashPath` names an existing file (a directory does not count),
/// reads it, folds its days and writes the timer plan file at `destPath` with
/// `flashPath` in its header, then returns true. When it does not, touches
/// nothing and returns false. Errors are exceptions (see ReadFlashFile and
/// WritePlanFile); a destination that is the flash file itself is refused
/// with SaveRefusedError, since writing it would destroy the only copy of
/// the year schedule.
bool SavePlan(const std::string& destPath, const std::string& flashPath, TYearPlan& plan,
              TStateCodes& stateCodes);

/// The same, through the program's YearPlan and StateCodes.
bool SavePlan(const std::string& destPath, const std::string& flashPath);

}  // namespace l5

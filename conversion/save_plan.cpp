#include "conversion/save_plan.h"

#include "conversion/day_folding.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file.h"

namespace l5 {

bool SavePlan(const std::string& destPath, const std::string& flashPath, TYearPlan& plan,
              TStateCodes& stateCodes) {
  if (!FileExists(flashPath)) return false;
  if (SameFile(destPath, flashPath)) {
    throw SaveRefusedError("Cannot save \"" + FullPath(destPath) +
                           "\": it is the flash file itself, and saving over it would destroy "
                           "the year schedule");
  }
  ReadFlashFile(flashPath, plan, stateCodes);
  FoldDays(plan);
  WritePlanFile(destPath, flashPath, plan);
  return true;
}

bool SavePlan(const std::string& destPath, const std::string& flashPath) {
  return SavePlan(destPath, flashPath, YearPlan, StateCodes);
}

}  // namespace l5

#include "conversion/year_plan.h"

namespace l5 {

TYearPlan YearPlan;
TStateCodes StateCodes;

}  // namespace l5

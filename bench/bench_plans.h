// The three plans the benchmarks run on.
#pragma once

#include "conversion/year_plan.h"

namespace l5::bench {

/// (a) A typical year: 4 to 8 points a day, about 20 distinct day lists.
TYearPlan TypicalYear();

/// (b) The largest plan a timer plan file holds: as many distinct 255-point
/// days as 16-bit offsets allow (with a flash path of up to 10 bytes), the
/// other days repeating them.
TYearPlan LargestYear();

/// (c) An adversarial fold: 366 days of 255 points each that differ only in
/// their last point. Too large for a timer plan file; it tests folding.
TYearPlan AdversarialYear();

}  // namespace l5::bench

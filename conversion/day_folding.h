// Day folding: identical days are stored once in the timer plan file.
#pragma once

#include "conversion/year_plan.h"

namespace l5 {

/// Same number of points and, position by position, equal Time and State.
/// Code and SameAs take no part; two empty days are the same.
bool SameDay(const TDayPlan& a, const TDayPlan& b);

/// Sets every day's SameAs to the first day whose list equals it, and gives
/// the points of every such first day their switch word. The other days'
/// codes are left as they are.
void FoldDays(TYearPlan& plan);

/// The same, on the program's YearPlan.
void FoldDays();

}  // namespace l5

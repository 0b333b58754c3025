#include "conversion/day_folding.h"

#include "conversion/switch_word.h"

#include <algorithm>

namespace l5 {

bool SameDay(const TDayPlan& a, const TDayPlan& b) {
  return std::equal(a.Points.begin(), a.Points.end(), b.Points.begin(), b.Points.end(),
                    [](const TSwitchPoint& x, const TSwitchPoint& y) {
                      return x.Time == y.Time && x.State == y.State;
                    });
}

void FoldDays(TYearPlan& plan) {
  for (std::size_t i = 0; i < kDaysInPlan; ++i) {
    TDayPlan& day = plan.Days[i];
    std::size_t first = 0;
    while (!SameDay(day, plan.Days[first])) ++first;  // stops at i at the latest
    day.SameAs = static_cast<std::uint16_t>(first);
    if (first != i) continue;
    for (TSwitchPoint& point : day.Points) point.Code = SwitchWord(point.Time, point.State);
  }
}

void FoldDays() { FoldDays(YearPlan); }

}  // namespace l5

#include "conversion/day_folding.h"

#include "conversion/switch_word.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace l5 {

bool SameDay(const TDayPlan& a, const TDayPlan& b) {
  return std::equal(a.Points.begin(), a.Points.end(), b.Points.begin(), b.Points.end(),
                    [](const TSwitchPoint& x, const TSwitchPoint& y) {
                      return x.Time == y.Time && x.State == y.State;
                    });
}

std::uint64_t DayListHash(const TDayPlan& day) {
  // FNV-1a over the count and each point's Time and State.
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  mix(day.Points.size());
  for (const TSwitchPoint& point : day.Points) mix(std::uint64_t{point.Time} << 8 | point.State);
  return hash;
}

void FoldDaysHashedBy(TYearPlan& plan, DayHashFunction hash, FoldStats* stats) {
  // The first days of the distinct lists, by hash, each bucket in ascending
  // order. The earliest day equal to a day is always such a first day, so
  // trying a bucket in order finds what a scan of all earlier days finds.
  std::unordered_map<std::uint64_t, std::vector<std::uint16_t>> firstDays;
  firstDays.reserve(kDaysInPlan);
  for (std::size_t i = 0; i < kDaysInPlan; ++i) {
    TDayPlan& day = plan.Days[i];
    std::vector<std::uint16_t>& candidates = firstDays[hash(day)];
    std::size_t first = i;
    for (const std::uint16_t candidate : candidates) {
      if (stats) ++stats->comparisons;
      if (SameDay(day, plan.Days[candidate])) {
        first = candidate;
        break;
      }
    }
    day.SameAs = static_cast<std::uint16_t>(first);
    if (first != i) continue;
    candidates.push_back(static_cast<std::uint16_t>(i));
    for (TSwitchPoint& point : day.Points) point.Code = SwitchWord(point.Time, point.State);
  }
}

void FoldDays(TYearPlan& plan, FoldStats* stats) { FoldDaysHashedBy(plan, DayListHash, stats); }

void FoldDays() { FoldDays(YearPlan); }

}  // namespace l5

// How long a year plan takes to build from its settings, in the process that
// builds it: what the plan editor pays each time the typing pauses, and a
// command that plans many timers pays per timer.
//
// The zone by name is looked up once before timing: the places module and
// the tz database are loaded once per process and kept
// (places_module::Load, and the module's own table of zones), so a second
// plan never pays for them. `l5s plan` as a whole process pays them once.
#include "planning/settings_file.h"
#include "planning/year_builder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace l5::bench {
namespace {

// Three channels, two of them from dusk to dawn (one with a night cut-off)
// and one on fixed times: the plan a street usually has.
std::string Settings(const std::string& zone) {
  return R"({
  "year": 2027,
  "location": {"latitude": 55.75, "longitude": 37.62},
  )" + zone +
         R"(,
  "channels": [
    {"mode": "dusk_to_dawn", "on_offset_minutes": 10, "off_offset_minutes": -10,
     "depression_degrees": 0.833, "night_cut_off": {"from": "01:00", "to": "05:00"}},
    {"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
     "depression_degrees": 6},
    {"mode": "fixed", "on": "22:00", "off": "02:00"}
  ]
})";
}

void BuildYear(benchmark::State& state, const std::string& zone) {
  const planning::PlanSettings settings = planning::SettingsFromJson(Settings(zone), "bench.json");
  // Loads the zone's module and data, once per process.
  benchmark::DoNotOptimize(planning::BuildYearPlan(settings));
  for (auto _ : state) {
    TYearPlan plan = planning::BuildYearPlan(settings);
    benchmark::DoNotOptimize(plan);
  }
}

void BM_BuildYearPlan_zone(benchmark::State& state) {
  BuildYear(state, R"("zone": "Europe/Moscow")");
}
void BM_BuildYearPlan_offset(benchmark::State& state) {
  BuildYear(state, R"("time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"})");
}

BENCHMARK(BM_BuildYearPlan_zone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildYearPlan_offset)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace l5::bench

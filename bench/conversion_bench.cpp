// How long the steps of a conversion take on a typical year (a), the largest
// plan a timer plan file holds (b) and an adversarial fold (c).
#include "bench/bench_plans.h"
#include "conversion/day_folding.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file.h"
#include "conversion/save_plan.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace l5::bench {
namespace {

using PlanMaker = std::function<TYearPlan()>;

const PlanMaker kPlans[] = {TypicalYear, LargestYear, AdversarialYear};
const char* const kPlanNames[] = {"a_typical", "b_largest", "c_adversarial"};

std::string Scratch(const std::string& name) {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "l5bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder + "/" + name;
}

TYearPlan Folded(const PlanMaker& make) {
  TYearPlan plan = make();
  FoldDays(plan);
  return plan;
}

void BM_ParseFlashFile(benchmark::State& state) {
  const auto bytes = EncodeFlashFile(FlashFileFromPlan(kPlans[state.range(0)]()));
  TYearPlan plan;
  TStateCodes codes;
  for (auto _ : state) {
    ParseFlashFile(bytes, "bench.bin", plan, codes);
    benchmark::DoNotOptimize(plan);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadFlashFile(benchmark::State& state) {
  const std::string path = Scratch("read.bin");
  WriteFlashFile(path, kPlans[state.range(0)]());
  TYearPlan plan;
  TStateCodes codes;
  for (auto _ : state) {
    ReadFlashFile(path, plan, codes);
    benchmark::DoNotOptimize(plan);
  }
}

void BM_FoldDays(benchmark::State& state) {
  TYearPlan plan = kPlans[state.range(0)]();
  FoldStats stats;
  for (auto _ : state) {
    stats = {};
    FoldDays(plan, &stats);
    benchmark::DoNotOptimize(plan);
  }
  state.counters["comparisons"] = static_cast<double>(stats.comparisons);
}

void BM_EncodePlanFile(benchmark::State& state) {
  const TYearPlan plan = Folded(kPlans[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(EncodePlanFile(plan, "C:\\p\\x.bin"));
}

void BM_WritePlanFile(benchmark::State& state) {
  const TYearPlan plan = Folded(kPlans[state.range(0)]);
  const std::string path = Scratch("write.l5s");
  for (auto _ : state) WritePlanFile(path, "C:\\p\\x.bin", plan);
}

void BM_SavePlan(benchmark::State& state) {
  const std::string flash = Scratch("save.bin");
  const std::string dest = Scratch("save.l5s");
  WriteFlashFile(flash, kPlans[state.range(0)]());
  TYearPlan plan;
  TStateCodes codes;
  for (auto _ : state) SavePlan(dest, flash, plan, codes);
}

}  // namespace
}  // namespace l5::bench

int main(int argc, char** argv) {
  using namespace l5::bench;
  using Step = void (*)(benchmark::State&);
  // Plan (c) has too many distinct days for a timer plan file; only reading
  // and folding apply to it.
  const struct {
    const char* name;
    Step step;
    int plans;
  } steps[] = {{"ParseFlashFile", BM_ParseFlashFile, 3}, {"ReadFlashFile", BM_ReadFlashFile, 3},
               {"FoldDays", BM_FoldDays, 3},             {"EncodePlanFile", BM_EncodePlanFile, 2},
               {"WritePlanFile", BM_WritePlanFile, 2},   {"SavePlan", BM_SavePlan, 2}};
  for (const auto& step : steps) {
    for (int plan = 0; plan < step.plans; ++plan) {
      const std::string name = std::string(step.name) + "/" + kPlanNames[plan];
      benchmark::RegisterBenchmark(name.c_str(), step.step)->Arg(plan);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// For each settings file and each year a plan may be for, a digest of the
// year's days as `l5s plan --csv` prints them: one line per year. Built for
// Linux and for Windows, the two must print the same lines
// (check_same_plans.sh): zones, towns and sun times alike on both.
//
//   year_digests SETTINGS.json...
#include "planning/day_csv.h"
#include "planning/day_table.h"
#include "planning/settings_file.h"
#include "planning/year_builder.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

namespace {

// FNV-1a, 64 bits: enough to tell two texts apart, the same on every system.
std::uint64_t Digest(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace l5::planning;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    try {
      PlanSettings settings = LoadSettings(path);
      for (int year = 1901; year <= 2099; ++year) {
        settings.year = year;
        std::ostringstream csv;
        PrintDayCsv(PlanOnTimes(BuildYearPlan(settings)), csv, year);
        std::printf("%s %d %016llx\n", name.c_str(), year,
                    static_cast<unsigned long long>(Digest(csv.str())));
      }
    } catch (const std::exception& error) {
      std::printf("%s: %s\n", name.c_str(), error.what());
      return 1;
    }
  }
  return 0;
}

// Every seed of the fuzzers, and every input that once broke something,
// through the fuzzers' own checks.
#include "fuzz/fuzz_targets.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace l5 {
namespace {

namespace fs = std::filesystem;
using Target = bool (*)(const std::uint8_t*, std::size_t);

// Runs one target over each file in its "corpus" and "regressions" folders. A missing folder is
// skipped, so a target without regressions still passes, but no input in either fails the test: a
// misspelled name cannot pass by checking nothing.
void Replay(const std::string& name, Target target) {
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(FUZZ_DIR) / kind / name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const test::Bytes bytes = test::ReadBytes(entry.path().string());
      // EXPECT rather than ASSERT lets the remaining inputs run after a failure, and the path
      // printed tells which one failed.
      EXPECT_TRUE(target(bytes.data(), bytes.size())) << entry.path();
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no inputs for " << name;
}

TEST(FuzzReplay, FlashFile) { Replay("flash_file", fuzz::FlashFile); }
TEST(FuzzReplay, PlanHeader) { Replay("plan_header", fuzz::PlanHeader); }
TEST(FuzzReplay, PlanShow) { Replay("plan_show", fuzz::PlanShow); }
TEST(FuzzReplay, Cp1251) { Replay("cp1251", fuzz::Cp1251); }
TEST(FuzzReplay, Settings) { Replay("settings", fuzz::Settings); }

}  // namespace
}  // namespace l5

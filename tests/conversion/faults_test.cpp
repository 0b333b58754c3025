// Saves on a failing system: each ends in a clear message, leaves no partial
// or temporary file, and leaves an existing destination as it was. (A full
// disk and a destination that is a folder are in save_plan_test.cpp.)
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/save_plan.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/vfs.h>
#endif

#include <filesystem>

namespace l5 {
namespace {

using test::Bytes;

std::string Outcome(const std::string& dest, const std::string& flash) {
  TYearPlan plan;
  TStateCodes codes;
  return test::Outcome(
      [&] { return SavePlan(dest, flash, plan, codes) ? "(saved)" : "(nothing)"; });
}

#ifndef _WIN32
TEST(Faults, AFolderThatTakesNoNewFiles) {
  // sysfs refuses new files to root as well, unlike permissions.
  struct statfs fs {};
  constexpr long kSysfsMagic = 0x62656572;
  if (statfs("/sys", &fs) != 0 || fs.f_type != kSysfsMagic) GTEST_SKIP() << "no sysfs at /sys";
  test::TempDir dir;
  test::WriteBytes(dir / "x.bin", test::WorkedFlashFile());
  EXPECT_EQ(Outcome("/sys/l5-test.l5s", dir / "x.bin"),
            "FileCreateError: Cannot create file \"/sys/l5-test.l5s\". Permission denied");
  EXPECT_FALSE(test::Exists("/sys/l5-test.l5s"));
}
#endif

TEST(Faults, AFolderThatIsAFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "x.bin", test::WorkedFlashFile());
  test::WriteBytes(dir / "file", {1});
  EXPECT_EQ(
      Outcome(dir / "file/p.l5s", dir / "x.bin"),
      "FileCreateError: Cannot create file \"" + dir / "file/p.l5s" + "\". " + test::kNotAFolder);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"file", "x.bin"}));
}

TEST(Faults, AFlashFileThatVanishesAfterTheCheck) {
  test::TempDir dir;
  static std::string flash;
  flash = dir / "x.bin";
  test::WriteBytes(flash, test::WorkedFlashFile());
  test::WriteBytes(dir / "p.l5s", {7, 7});
  test_hooks::BeforeReading = [](const std::string& path) {
    if (path == flash) std::filesystem::remove(path);
  };
  const std::string outcome = Outcome(dir / "p.l5s", flash);
  test_hooks::BeforeReading = nullptr;
  EXPECT_EQ(outcome, "FileOpenError: Cannot open file \"" + flash + "\". " + test::kNoSuchFile);
  EXPECT_EQ(test::ReadBytes(dir / "p.l5s"), (Bytes{7, 7}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.l5s"});
}

}  // namespace
}  // namespace l5

// Problems in the settings: each names the channel, the setting, its value
// and its range, and nothing is written for settings that have one.
#include "planning/plan_settings.h"

#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace l5::planning {
namespace {

TEST(PlanProblems, NameTheChannelTheSettingItsValueAndItsRange) {
  struct Case {
    std::function<void(PlanSettings&)> edit;
    PlanProblem problem;
  };
  const std::optional<int> plan;
  const Case cases[] = {
      {[](PlanSettings& s) { s.year = 2100; },
       PlanProblem::OutOfRange(plan, PlanField::Year, 2100, 1901, 2099)},
      {[](PlanSettings& s) { s.latitude = 90.5; },
       PlanProblem::OutOfRange(plan, PlanField::Latitude, 90.5, -90, 90)},
      {[](PlanSettings& s) { s.longitude = -181; },
       PlanProblem::OutOfRange(plan, PlanField::Longitude, -181, -180, 180)},
      {[](PlanSettings& s) { s.zone.utcOffsetMinutes = 845; },
       PlanProblem::OutOfRange(plan, PlanField::UtcOffset, 845, -840, 840)},
      {[](PlanSettings& s) { s.channels[1].onOffsetMinutes = 721; },
       PlanProblem::OutOfRange(1, PlanField::OnOffset, 721, -720, 720)},
      {[](PlanSettings& s) { s.channels[2].offOffsetMinutes = -800; },
       PlanProblem::OutOfRange(2, PlanField::OffOffset, -800, -720, 720)},
      {[](PlanSettings& s) { s.channels[0].depression = -5.5; },
       PlanProblem::OutOfRange(0, PlanField::Depression, -5.5, -5, 18)},
      {[](PlanSettings& s) { s.channels[0].fixedOnMinute = 1440; },
       PlanProblem::OutOfRange(0, PlanField::FixedOn, 1440, 0, 1439)},
      {[](PlanSettings& s) { s.channels[1].fixedOffMinute = -1; },
       PlanProblem::OutOfRange(1, PlanField::FixedOff, -1, 0, 1439)},
      {[](PlanSettings& s) {
         s.channels[2].cutOff = NightCutOff{1440, 60};
       },
       PlanProblem::OutOfRange(2, PlanField::CutOffFrom, 1440, 0, 1439)},
      {[](PlanSettings& s) {
         s.channels[2].cutOff = NightCutOff{60, 2000};
       },
       PlanProblem::OutOfRange(2, PlanField::CutOffTo, 2000, 0, 1439)},
      {[](PlanSettings& s) {
         s.channels[1].exceptions = {{{2027, 1, 1}, {2027, 1, 2}, true},
                                     {{2027, 3, 1}, {2027, 2, 28}, false}};
       },
       PlanProblem::EndsBeforeItBegins(1, {2027, 3, 1}, {2027, 2, 28})},
      {[](PlanSettings& s) {  // the first of two problems
         s.channels[0].depression = 40;
         s.year = 1900;
       },
       PlanProblem::OutOfRange(plan, PlanField::Year, 1900, 1901, 2099)},
  };
  EXPECT_EQ(ProblemIn(DefaultSettings(2027)), std::nullopt);
  for (const Case& c : cases) {
    PlanSettings s = DefaultSettings(2027);
    c.edit(s);
    EXPECT_EQ(ProblemIn(s), c.problem) << "field " << static_cast<int>(c.problem.field);
  }
  PlanSettings nan = DefaultSettings(2027);
  nan.channels[0].depression = std::numeric_limits<double>::quiet_NaN();
  const auto problem = ProblemIn(nan);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, PlanField::Depression);

  // Nothing is written for such settings; the error carries the problem.
  test::TempDir dir;
  PlanSettings bad = DefaultSettings(2027);
  bad.channels[2].offOffsetMinutes = -800;
  try {
    WritePlan(dir / "x.bin", bad);
    ADD_FAILURE() << "written";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.Problem(), ProblemIn(bad));
  }
  EXPECT_FALSE(test::Exists(dir / "x.bin"));
}

}  // namespace
}  // namespace l5::planning

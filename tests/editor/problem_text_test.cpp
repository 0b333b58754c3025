// Problems in plan settings, worded in Russian for the editor's user.
#include "editor/problem_text.h"

#include "planning/plan_settings.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace l5::editor {
namespace {

TEST(ProblemText, NamesTheSettingItsRangeAndTheValueInRussian) {
  using planning::PlanField;
  using planning::PlanProblem;
  const std::pair<PlanProblem, const char*> cases[] = {
      {PlanProblem::OutOfRange(std::nullopt, PlanField::Latitude, 90.5, -90, 90),
       "значение широты должно быть от -90° до 90° (указано 90,5°)"},
      {PlanProblem::OutOfRange(std::nullopt, PlanField::UtcOffset, 845, -840, 840),
       "смещение от UTC должно быть от UTC-14:00 до UTC+14:00 (указано UTC+14:05)"},
      {PlanProblem::OutOfRange(1, PlanField::OnOffset, 721, -720, 720),
       "канал 2: смещение включения от заката должно быть от -720 мин до 720 мин (указано 721 "
       "мин)"},
      {PlanProblem::OutOfRange(2, PlanField::CutOffFrom, 1440, 0, 1439),
       "канал 3: начало ночного отключения должно быть от 00:00 до 23:59 (указано 24:00)"},
      {PlanProblem::EndsBeforeItBegins(0, {2027, 12, 31}, {2027, 1, 5}),
       "канал 1: исключение с 31.12.2027 по 05.01.2027 кончается раньше, чем начинается"},
      // The editor's build has the tz database.
      {PlanProblem::UnknownZone("Mars/Olympus_Mons"),
       "часового пояса «Mars/Olympus_Mons» нет в базе часовых поясов"},
  };
  for (const auto& [problem, text] : cases)
    EXPECT_EQ(ProblemText(problem), QString::fromUtf8(text));
}

}  // namespace
}  // namespace l5::editor

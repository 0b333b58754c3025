// Problems in plan settings, worded in English for l5s.
#pragma once

#include "planning/plan_settings.h"
#include "planning/settings_file.h"

#include <string>

namespace l5 {

/// "channel 1: the Sun's depression lies between -5 and 18 degrees (it is 40)".
std::string ProblemText(const planning::PlanProblem& problem);

/// "not valid JSON: line 3, column 15: a comma is missing before "place"".
std::string SyntaxText(const planning::SettingsSyntax& syntax);

}  // namespace l5

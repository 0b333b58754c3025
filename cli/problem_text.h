// Problems in plan settings, worded in English for l5s.
#pragma once

#include "planning/plan_settings.h"

#include <string>

namespace l5 {

/// "channel 1: the Sun's depression lies between -5 and 18 degrees (it is 40)".
std::string ProblemText(const planning::PlanProblem& problem);

}  // namespace l5

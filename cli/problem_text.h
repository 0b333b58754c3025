// Problems in plan settings, worded for l5s in the user's language.
#pragma once

#include "planning/plan_settings.h"
#include "planning/settings_file.h"

#include <string>

namespace l5 {

/// "channel 1: the Sun's depression lies between -5 and 18 degrees (it is 40)".
std::string ProblemText(const planning::PlanProblem& problem);

/// "not valid JSON: line 3, column 15: a comma is missing before "place"".
std::string SyntaxText(const planning::SettingsSyntax& syntax);

/// What is wrong with the zone `name`, as plan authoring says it
/// (`problem`): a zone the database does not know in the user's language;
/// anything else (no zones in this build, a places module that would not
/// load) as it stands, its details being the system's.
std::string ZoneProblemText(const std::string& name, const std::string& problem);

}  // namespace l5

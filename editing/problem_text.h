// Problems in plan settings, worded in Russian for the editor's user (UTF-8).
#pragma once

#include "planning/plan_settings.h"
#include "planning/settings_file.h"

#include <string>

namespace l5::editing {

/// "канал 1: погружение Солнца должно быть от -5° до 18° (указано 40°)";
/// dates as dd.MM.yyyy.
std::string ProblemText(const planning::PlanProblem& problem);

/// Why a settings file could not be read. A value out of range is worded
/// from its problem; a file that is not valid JSON or lacks a field gets a
/// sentence that says so without the reader's English details.
std::string SettingsErrorText(const planning::SettingsError& error);

/// `value` as the Russian read it in the editor's messages: six significant
/// digits, a decimal comma and thousands apart ("90,5", "1 901").
std::string RussianNumber(double value);

}  // namespace l5::editing

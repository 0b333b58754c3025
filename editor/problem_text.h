// Problems in plan settings, worded in Russian for the editor.
#pragma once

#include "planning/plan_settings.h"
#include "planning/settings_file.h"

#include <QString>

namespace l5::editor {

/// "канал 1: погружение Солнца должно быть от -5° до 18° (указано 40°)";
/// dates as dd.MM.yyyy.
QString ProblemText(const planning::PlanProblem& problem);

/// Why a settings file could not be read. A value out of range is worded
/// from its problem; a file that is not valid JSON or lacks a field gets a
/// sentence that says so without the reader's English details.
QString SettingsErrorText(const planning::SettingsError& error);

}  // namespace l5::editor

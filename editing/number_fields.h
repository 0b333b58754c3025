// The plan editor's number boxes, whatever draws them: what each is called
// in messages, its limits, an example, how its text is read and written,
// which setting it stands for, and how a wrong text is told.
#pragma once

#include "editing/typed_number.h"
#include "planning/plan_settings.h"

#include <functional>
#include <string>
#include <string_view>

namespace l5::editing {

enum class NumberField { Latitude, Longitude, UtcOffset, OnOffset, OffOffset, Depression };

struct NumberFieldSetup {
  std::string title;  ///< how messages name it: "Широта", "Погружение Солнца (канал 2)"
  std::string limits;   ///< "от -90 до 90°"
  std::string example;  ///< forms it takes
  std::string hint;     ///< its tool tip
  std::function<TypedNumber(std::u32string_view)> read;
  std::function<std::string(double)> write;
  double step = 1;  ///< Up and Down
};

/// The box `field` (of `channel`, 0 to 2, for a channel's boxes).
NumberFieldSetup SetupOf(NumberField field, int channel = 0);

/// The setting the box shows, and the setting a right number goes into. The
/// offset from UTC is the zone's standard one in the plan's year; a typed
/// offset makes the zone the manual one.
double FieldValue(NumberField field, int channel, const planning::PlanSettings& settings);
void SetField(NumberField field, int channel, planning::PlanSettings& settings, double value);

/// What is wrong with `text` in the box, as a sentence without its full
/// stop; empty when nothing is.
std::string ProblemWording(TypedProblem problem, const NumberFieldSetup& setup,
                           std::string_view text);

}  // namespace l5::editing

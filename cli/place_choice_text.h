// What l5s says when a town's name fitted several towns and the far largest
// of them was taken (planning/places.h): which, and how to name another.
#pragma once

#include "planning/places.h"

#include <string>

namespace l5 {

/// One line, without "l5s: " and the newline: `naming` is how the name came
/// ("--place", "settings \"FILE\": place"), `orElse` what else would name
/// the place exactly ("--location LAT,LON").
std::string PlaceChoiceText(const planning::PlaceChoice& choice, const std::string& naming,
                            const std::string& orElse);

}  // namespace l5

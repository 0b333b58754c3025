// What the stand-in editor's tests share: the settings of a plan for 2027,
// and a picture's pixel as the screen shows it.
#pragma once

#include "planning/plan_settings.h"
#include "planning/time_zone.h"

#include <QImage>

namespace l5::test {

/// The default settings for 2027 under `rule`.
inline planning::PlanSettings Year2027(planning::DaylightSaving rule) {
  planning::PlanSettings settings = planning::DefaultSettings(2027);
  settings.zone.daylightSaving = rule;
  return settings;
}

/// The colour at (x, y), opaque.
inline QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

}  // namespace l5::test

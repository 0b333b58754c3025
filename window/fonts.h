// The window's font: "MS Sans Serif" at 8 points, or the closest sans face.
#pragma once

#include <QFont>

namespace l5 {

/// Makes a free "MS Sans Serif" known to Qt when the system has one outside
/// the font search path (Debian's fonts-wine). Harmless when it has none.
void RegisterFormFont();

/// "MS Sans Serif" at 8 points, falling back to a sans face of that size.
QFont FormFont();

}  // namespace l5

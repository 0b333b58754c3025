// How text crosses between Qt and the toolkit-free libraries below it, which
// take paths and texts in UTF-8 on every system. The Qt views convert through
// these two, not through QString's own conversions, so that a change of the
// rule (a path in the system's encoding, say) is made once.
#pragma once

#include <QString>

#include <string>

namespace l5 {

std::string ToLibrary(const QString& text);
QString FromLibrary(const std::string& text);

}  // namespace l5

// Strings cross between Qt and the conversion library here and only here.
#pragma once

#include <QString>

#include <string>

namespace l5 {

/// The library takes paths and texts in UTF-8 on every system.
std::string ToLibrary(const QString& text);
QString FromLibrary(const std::string& text);

}  // namespace l5

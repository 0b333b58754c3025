// Strings cross between Qt and the conversion library here and only here.
#pragma once

#include <QString>

#include <string>

namespace l5 {

/// The library takes paths and texts in the program's own 8-bit encoding:
/// the ANSI code page on Windows, UTF-8 elsewhere.
std::string ToLibrary(const QString& text);
QString FromLibrary(const std::string& text);

}  // namespace l5

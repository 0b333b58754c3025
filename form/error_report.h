// The texts of the application's error reports: the box a failed command ends
// with, and the one a failed start-up ends the program with.
#pragma once

#include <exception>
#include <string>

namespace l5 {

/// The report's caption: the program file's name up to its first period,
/// its first letter upper case and the rest lower case ("L5config").
std::string ReportCaption(const std::string& programFile);

/// The error's text with a period added when its last character sorts after
/// the period, so that a sentence ends like one.
std::string ReportText(const std::string& text);

/// The kind of an error, as reports name it.
std::string ErrorKind(const std::exception& error);

/// The text of the "Application Error" box: the error's kind and the
/// program file's name before the error's own text.
std::string ApplicationErrorText(const std::exception& error, const std::string& programFile);

/// The file name part of a path, after its last separator ('/' or '\').
std::string FileNameOf(const std::string& path);

}  // namespace l5

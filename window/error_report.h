// The application's error reports: the box a failed command ends with, and the
// one a failed start-up ends the program with.
#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace l5 {

class DialogHost;

/// The report's caption: the program file's name up to its first period,
/// its first letter upper case and the rest lower case ("L5config").
QString ReportCaption(const QString& programFile);

/// The error's text with a period added when its last character sorts after
/// the period, so that a sentence ends like one.
QString ReportText(const QString& text);

/// The kind of an error, as reports name it.
QString ErrorKind(const std::exception& error);

/// Shows `error` in the default error report: a stop icon, OK, the caption
/// and the text above. The window stays as the failed command left it.
void ShowErrorReport(DialogHost& host, QWidget* parent, const std::exception& error);

/// Shows the box of a start-up that cannot go on: captioned
/// "Application Error", naming the error's kind and the program file before
/// the error's own text.
void ShowApplicationError(DialogHost& host, const std::exception& error);

}  // namespace l5

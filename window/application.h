// The configurator from start to end.
#pragma once

#include <QStringList>

namespace l5 {

class DialogHost;
class MainWindow;

/// Opens the timer plan file named as the first argument if it exists, and
/// shows the window. Returns false when that file exists but cannot be
/// opened: the error has then been shown in the "Application Error" box and
/// the window was never shown.
bool StartConfigurator(MainWindow& window, const QStringList& arguments);

/// The whole program: start, then the event loop until the window closes.
/// Returns the exit code: 1 when start-up failed.
int RunConfigurator(const QStringList& arguments, DialogHost& dialogs);

}  // namespace l5

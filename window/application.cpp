#include "window/application.h"

#include "qtshared/strings.h"
#include "window/form_dialogs.h"
#include "window/main_window.h"

#include <QApplication>

#include <string>
#include <vector>

namespace l5 {

bool StartConfigurator(MainWindow& window, const QStringList& arguments) {
  std::vector<std::string> args;
  for (const QString& argument : arguments) args.push_back(ToLibrary(argument));
  if (!window.Form().AfterConstruction(args)) return false;
  window.show();
  return true;
}

int RunConfigurator(const QStringList& arguments, DialogHost& dialogs) {
  QtFormDialogs boxes(dialogs);
  MainWindow window(boxes, QCoreApplication::applicationFilePath());
  boxes.SetParent(&window);
  if (!StartConfigurator(window, arguments)) return 1;
  return QApplication::exec();
}

}  // namespace l5

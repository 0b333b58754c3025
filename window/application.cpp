#include "window/application.h"

#include "window/error_report.h"
#include "window/main_form.h"

#include <QApplication>

namespace l5 {

bool StartConfigurator(TForm1& form, const QStringList& arguments, DialogHost& dialogs) {
  try {
    form.AfterConstruction(arguments);
  } catch (const std::exception& error) {
    ShowApplicationError(dialogs, error);
    return false;
  }
  form.show();
  return true;
}

int RunConfigurator(const QStringList& arguments, DialogHost& dialogs) {
  TForm1 form(dialogs);
  if (!StartConfigurator(form, arguments, dialogs)) return 1;
  return QApplication::exec();
}

}  // namespace l5

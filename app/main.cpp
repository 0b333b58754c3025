// l5config: the configurator window. One optional argument: a timer plan
// file to open at start.
#include "window/application.h"
#include "qtshared/dialog_host.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  // Answered before Qt starts, so that it works without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("l5config %s\n", L5_VERSION);
    return 0;
  }
  QApplication app(argc, argv);
  return l5::RunConfigurator(QApplication::arguments(), l5::ScreenDialogs());
}

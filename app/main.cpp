// l5config: the configurator window. One optional argument: a timer plan
// file to open at start.
#include "qtshared/dialog_host.h"
#include "qtshared/translations.h"
#include "window/application.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: l5config [PLAN.l5s]\n"
    "       l5config --help | --version\n"
    "\n"
    "The configurator window of the Lumagon-5 street lighting timer: it turns the\n"
    "flash file named in its path box into a timer plan file (.l5s). PLAN.l5s, when\n"
    "given and present, is opened at start: its flash file path fills the path box.\n"
    "Without a display, l5s does the same conversion from the command line.\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they work without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("l5config %s\n", L5_VERSION);
    return 0;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  QApplication app(argc, argv);
  // Qt's file dialogs and context menus in Russian; without the file they
  // stay in English, which is no reason not to start.
  l5::LoadQtTranslations();
  return l5::RunConfigurator(QApplication::arguments(), l5::ScreenDialogs());
}

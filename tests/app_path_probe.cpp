// Prints QCoreApplication::applicationDirPath(), which the window uses to
// find the plan editor library beside its program file.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%s\n", QCoreApplication::applicationDirPath().toLocal8Bit().constData());
  return 0;
}

// Prints QCoreApplication::applicationFilePath(): the window looks for the
// plan editor library in that file's folder.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%s\n", QCoreApplication::applicationFilePath().toLocal8Bit().constData());
  return 0;
}

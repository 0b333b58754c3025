#include "qtshared/guarded.h"

#include "qtshared/strings.h"

#include <exception>

namespace l5 {

void Guarded(const std::function<void()>& command,
             const std::function<void(const QString& text)>& report) noexcept {
  QString failure;
  try {
    command();
    return;
  } catch (const std::exception& error) {
    failure = FromLibrary(error.what());
  } catch (...) {
    failure = QStringLiteral("Неизвестная ошибка");
  }
  try {
    report(failure);
  } catch (...) {
    // Nothing more can be shown; the program goes on as the command left it.
  }
}

}  // namespace l5

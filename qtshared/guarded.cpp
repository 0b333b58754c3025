#include "qtshared/guarded.h"

#include "conversion/errors.h"
#include "qtshared/strings.h"

namespace l5 {

void Guarded(const std::function<void()>& command,
             const std::function<void(const QString& text)>& report) noexcept {
  QString failure;
  try {
    command();
    return;
  } catch (...) {
    failure = FromLibrary(CurrentErrorText("Неизвестная ошибка"));
  }
  try {
    report(failure);
  } catch (...) {
    // Nothing more can be shown; the program goes on as the command left it.
  }
}

}  // namespace l5

// The entry of the stand-in plan editor library.
#include "conversion/cp1251.h"
#include "editor/plan_editor_dialog.h"

#include <QApplication>

#include <string>

#if defined(_WIN32)
#define L5_EXPORT __declspec(dllexport)
#else
#define L5_EXPORT __attribute__((visibility("default")))
#endif

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define L5_EDITOR_CALL __stdcall
#else
#define L5_EDITOR_CALL
#endif

namespace {

// The text handed back stays valid until the library is unloaded.
std::string returned;

QString FromDevice(const char* bytes) {
  return QString::fromStdString(l5::Cp1251ToUtf8(bytes ? bytes : ""));
}

std::string ToDevice(const QString& text) {
  return l5::Utf8ToCp1251(text.toStdString()).value_or(std::string());
}

std::string Edit(const char* received) {
  const QString path = FromDevice(received);
  l5::editor::PlanEditorDialog dialog(path, QApplication::activeWindow());
  // Cancelling hands back the path that came in, unchanged.
  return dialog.exec() == QDialog::Accepted ? ToDevice(dialog.FlashPath()) : std::string(received);
}

}  // namespace

/// Shows the plan editor for the flash file at `path` (Windows-1251) and
/// returns the flash file path to use from then on.
/// No exception leaves it: a runtime of another build could not catch it.
extern "C" L5_EXPORT const char* L5_EDITOR_CALL EditFlashFile(char* path) {
  try {
    if (QApplication::instance() != nullptr) {
      returned = Edit(path);
    } else {
      // A host without Qt: the editor brings its own application object.
      int argc = 1;
      char name[] = "lumsked";
      char* argv[] = {name, nullptr};
      QApplication application(argc, argv);
      returned = Edit(path);
    }
  } catch (...) {
    // The dialog reports its own errors; what is left (out of memory) keeps
    // the path the host had.
    returned = path ? path : "";
  }
  return returned.c_str();
}

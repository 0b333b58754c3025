// The entry of the stand-in plan editor library.
#include "bridge/editor_entry.h"
#include "conversion/cp1251.h"
#include "conversion/plan_file.h"
#include "editor/plan_editor_dialog.h"
#include "qtshared/strings.h"
#include "qtshared/translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>

#include <memory>
#include <optional>
#include <string>

namespace {

// The text handed back stays valid until the library is unloaded.
std::string returned;

QString FromDevice(const char* bytes) {
  return l5::FromLibrary(l5::Cp1251ToUtf8(bytes ? bytes : ""));
}

// The path as the host takes it, or nothing when it cannot be handed back.
std::optional<std::string> ToDevice(const QString& text) {
  return l5::FlashPathBytes(l5::ToLibrary(text));
}

std::string Edit(const char* received) {
  const QString path = FromDevice(received);
  l5::editor::PlanEditorDialog dialog(path, l5::ScreenDialogs(), QApplication::activeWindow());
  // Cancelling hands back the path that came in, unchanged.
  if (dialog.exec() != QDialog::Accepted) return received;
  if (std::optional<std::string> chosen = ToDevice(dialog.FlashPath())) return *chosen;
  // The dialog checks the path before it accepts; this is the last guard.
  QMessageBox::warning(QApplication::activeWindow(), dialog.windowTitle(),
                       QStringLiteral("Путь «%1» нельзя передать конфигуратору: он длиннее %2 байт "
                                      "или содержит символы вне кодовой страницы 1251. "
                                      "Остаётся прежний файл.")
                           .arg(dialog.FlashPath())
                           .arg(l5::kPlanEditorMaxPath));
  return received;
}

// Qt's own texts in Russian for the time of the call, unless the host has
// them already; the host's application is left as it was.
std::string EditInRussian(const char* received) {
  std::unique_ptr<QTranslator> added;
  if (!l5::InstalledQtTranslations()) added.reset(l5::LoadQtTranslations());
  return Edit(received);
}

}  // namespace

/// Shows the plan editor for the flash file at `path` (Windows-1251) and
/// returns the flash file path to use from then on.
/// No exception leaves it: a runtime of another build could not catch it.
extern "C" L5_EDITOR_EXPORT const char* L5_EDITOR_CALL EditFlashFile(char* path) {
  try {
    if (QApplication::instance() != nullptr) {
      returned = EditInRussian(path);
    } else {
      // A host without Qt: the editor brings its own application object.
      int argc = 1;
      char name[] = "lumsked";
      char* argv[] = {name, nullptr};
      QApplication application(argc, argv);
      returned = EditInRussian(path);
    }
  } catch (...) {
    // The dialog reports its own errors; what is left (out of memory) keeps
    // the path the host had.
    returned = path ? path : "";
  }
  return returned.c_str();
}

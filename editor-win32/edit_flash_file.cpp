// The stand-in plan editor library for Windows: where the maker's
// lumsked.dll is missing, it opens the plan editor dialog on the flash file
// the configurator hands in, and hands back the flash file to use.
#include "bridge/editor_entry.h"
#include "conversion/cp1251.h"
#include "conversion/plan_file.h"
#include "editor-win32/plan_editor_window.h"

#include <windows.h>

#include <optional>
#include <string>

namespace {

// The text handed back stays valid until the library is unloaded.
std::string returned;

std::string Edit(const std::string& received) {
  l5::stand_in::PlanEditorWindow dialog(l5::Cp1251ToUtf8(received));
  const std::optional<std::string> chosen = dialog.Run(GetActiveWindow());
  if (!chosen) return received;  // Cancel: the path that came in
  // The dialog takes only paths the configurator can take back.
  if (std::optional<std::string> bytes = l5::FlashPathBytes(*chosen)) return *bytes;
  return received;
}

}  // namespace

/// Shows the plan editor for the flash file at `path` (Windows-1251) and
/// returns the flash file path to use from then on.
/// No exception leaves it: a runtime of another build could not catch it.
extern "C" L5_EDITOR_EXPORT const char* L5_EDITOR_CALL EditFlashFile(char* path) {
  try {
    returned = Edit(path ? path : "");
  } catch (...) {
    // Out of memory, say: the host keeps the path it had.
    try {
      returned = path ? path : "";
    } catch (...) {
      return path;
    }
  }
  return returned.c_str();
}

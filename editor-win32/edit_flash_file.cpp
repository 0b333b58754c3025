// The stand-in plan editor library for Windows: where the maker's
// lumsked.dll is missing, it lets the user pick another flash file in the
// system's Open dialog. It authors no plans (on Windows, `l5s plan` does).
#include "bridge/editor_entry.h"
#include "conversion/cp1251.h"
#include "conversion/plan_file.h"
#include "conversion/system_strings.h"
#include "editor-win32/texts.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The text handed back stays valid until the library is unloaded.
std::string returned;

using l5::stand_in::kTitle;

// The path as the host takes it, or nothing when it cannot be handed back.
std::optional<std::string> ToHost(const std::wstring& path) {
  return l5::FlashPathBytes(l5::Utf16ToUtf8(path));
}

std::string Edit(const std::string& received) {
  const std::wstring start = l5::Utf8ToUtf16(l5::Cp1251ToUtf8(received));
  std::vector<wchar_t> file(32768, L'\0');
  start.copy(file.data(), std::min(start.size(), file.size() - 1));

  static const wchar_t kFilter[] = L"Файлы планов (*.bin)\0*.bin\0Все файлы (*.*)\0*.*\0";
  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = GetActiveWindow();
  settings.lpstrFilter = kFilter;
  settings.nFilterIndex = 1;
  settings.lpstrFile = file.data();
  settings.nMaxFile = static_cast<DWORD>(file.size());
  settings.lpstrTitle = kTitle;
  // A flash file may be new: the name need not exist. The host's current
  // folder stays as it was.
  settings.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&settings)) return received;  // Cancel: the path that came in

  const std::wstring chosen = file.data();
  if (std::optional<std::string> bytes = ToHost(chosen)) return *bytes;
  const std::wstring message =
      std::wstring(l5::stand_in::kRefusalStart) + chosen +
      L"» нельзя передать конфигуратору: он длиннее " + std::to_wstring(l5::kPlanEditorMaxPath) +
      L" байт или содержит символы вне кодовой страницы 1251. Остаётся прежний файл.";
  MessageBoxW(settings.hwndOwner, message.c_str(), kTitle, MB_OK | MB_ICONWARNING);
  return received;
}

}  // namespace

/// Shows the Open dialog for the flash file at `path` (Windows-1251) and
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

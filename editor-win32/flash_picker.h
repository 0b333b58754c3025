// The system's Open dialog for a flash file, as the editor's "Выбрать..."
// shows it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace l5::stand_in {

/// The flash file chosen, starting from `start`; nothing when cancelled. A
/// flash file may be new: the name need not exist.
std::optional<std::wstring> PickFlashFile(HWND owner, const std::wstring& start);

/// Whether the configurator can take `path` back (code page 1251, its
/// length); when not, says so under the picker's caption.
bool PathFitsHost(HWND owner, const std::wstring& path);

}  // namespace l5::stand_in

// The "Confirm" box asked on closing with unsaved changes: "Сохранить
// файл?" with "&Yes", "&No" and "Cancel" whatever the system's language.
// It is a dialog of the program's own (the IDD_CONFIRM template): a system
// message box would name its buttons in the system's words.
#pragma once

#include "form/screen.h"

#include <windows.h>

namespace l5::win32 {

/// Shows the box owned by `owner` until the user answers. Yes is the
/// default button; Escape and the close box answer Cancel.
SaveAnswer AskToSaveBox(HWND owner);

}  // namespace l5::win32

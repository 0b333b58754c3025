// The program's message loop, written once.
#pragma once

#include <windows.h>

namespace l5::win32 {

/// Hands one message on: Tab, Shift+Tab and the other dialog keys move
/// between the controls of `window`; the rest is translated and dispatched.
void DispatchMessageOf(HWND window, MSG& message);

/// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop(HWND window);

}  // namespace l5::win32

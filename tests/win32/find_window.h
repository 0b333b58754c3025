// Finding a test's own windows under wine, where ctest runs two test
// programs at once and both may show a box of the same class and caption.
#pragma once

#include <windows.h>

#include <string>

namespace l5::test {

/// A visible top-level window of this class and caption that belongs to
/// process `process` (0: any process), or null. Unlike FindWindow, which
/// gives the first match only, it looks past other programs' windows.
inline HWND FindShownWindow(const wchar_t* windowClass, const std::wstring& caption,
                            DWORD process) {
  for (HWND found = FindWindowExW(nullptr, nullptr, windowClass, caption.c_str()); found;
       found = FindWindowExW(nullptr, found, windowClass, caption.c_str())) {
    DWORD owner = 0;
    GetWindowThreadProcessId(found, &owner);
    if (IsWindowVisible(found) && (process == 0 || owner == process)) return found;
  }
  return nullptr;
}

}  // namespace l5::test

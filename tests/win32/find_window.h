// Finding a test's own windows under wine, where ctest runs two test
// programs at once and both may show a box of the same class and caption,
// and waiting for them to come.
#pragma once

#include "conversion/system_strings.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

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

/// A visible dialog box of this test with this caption (UTF-8), or null.
inline HWND FindOwnBox(const std::string& caption) {
  return FindShownWindow(L"#32770", Utf8ToUtf16(caption), GetCurrentProcessId());
}

/// Asks `find` every 10 ms until it gives a window, for `limit` at most;
/// null when it has given none by then.
inline HWND WaitFor(const std::function<HWND()>& find,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  constexpr std::chrono::milliseconds kStep(10);
  for (std::chrono::milliseconds waited(0); waited < limit; waited += kStep) {
    if (const HWND found = find()) return found;
    std::this_thread::sleep_for(kStep);
  }
  return nullptr;
}

}  // namespace l5::test

// What a window says, read as a user's tools read it: by message, which
// also reaches the controls of another process.
#pragma once

#include "conversion/system_strings.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace l5::test {

/// The text of a window or control, in UTF-8. WM_GETTEXT, unlike
/// GetWindowText, gives the text of another process's controls too.
inline std::string WindowText(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied =
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return Utf16ToUtf8(text);
}

/// The texts of a window's children, in order.
inline std::vector<std::string> ChildTexts(HWND parent) {
  std::vector<std::string> texts;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    texts.push_back(WindowText(child));
  }
  return texts;
}

/// Whether one of `texts` starts with `start`.
inline bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& start) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.rfind(start, 0) == 0; });
}

}  // namespace l5::test

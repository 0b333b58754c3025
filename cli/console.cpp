#include "cli/console.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace l5 {
namespace {

#ifdef _WIN32

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

// Nothing when the handle is not a console (a file, a pipe); else whether
// the whole text went to it.
std::optional<bool> WriteToConsole(HANDLE handle, std::string_view text) {
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return std::nullopt;
  }
  const std::wstring wide = WideFromUtf8(text);
  // In pieces: old consoles refuse large writes. A piece never ends between
  // the two halves of a surrogate pair.
  for (std::size_t done = 0; done < wide.size();) {
    std::size_t piece = std::min<std::size_t>(wide.size() - done, 8192);
    const wchar_t last = wide[done + piece - 1];
    if (done + piece < wide.size() && last >= 0xD800 && last <= 0xDBFF) --piece;
    DWORD wrote = 0;
    if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(piece), &wrote, nullptr) ||
        wrote == 0) {
      return false;
    }
    done += wrote;
  }
  return true;
}

#endif

bool Write(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (const std::optional<bool> written = WriteToConsole(handle, text)) return *written;
#endif
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

bool WriteOut(std::string_view text) { return Write(stdout, text); }
bool WriteErr(std::string_view text) { return Write(stderr, text); }

#ifdef _WIN32
std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}
#endif

}  // namespace l5

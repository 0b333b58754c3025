#include "cli/console.h"

#include "conversion/system_strings.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace l5 {
namespace {

#ifdef _WIN32

// Nothing when the handle is not a console (a file, a pipe); else whether
// the whole text went to it.
std::optional<bool> WriteToConsole(HANDLE handle, std::string_view text) {
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return std::nullopt;
  }
  const std::wstring wide = Utf8ToUtf16(text);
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

std::optional<std::string> ReadAllIn() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::string text;
  char buffer[65536];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stdin)) return std::nullopt;
  return text;
}

}  // namespace l5

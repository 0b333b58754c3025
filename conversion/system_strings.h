// The program's own strings are UTF-8 on every system. Windows takes and
// gives file names and messages as UTF-16; they cross here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace l5 {

/// The program's arguments after its name, as UTF-8. On Windows they come
/// from the system's UTF-16 command line: `argv` there is in the ANSI code
/// page, which may lack characters of the file names given.
std::vector<std::string> ProgramArguments(int argc, char** argv);

#ifdef _WIN32
/// UTF-8 to UTF-16 and back. A malformed sequence becomes U+FFFD.
std::wstring Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::wstring_view text);
#endif

}  // namespace l5

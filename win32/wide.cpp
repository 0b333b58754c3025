#include "win32/wide.h"

#include "conversion/system_strings.h"

namespace l5::win32 {

std::wstring Widen(std::string_view utf8) { return Utf8ToUtf16(utf8); }

std::string Narrow(std::wstring_view utf16) { return Utf16ToUtf8(utf16); }

}  // namespace l5::win32

// The window works in UTF-16, as the Windows API does, and hands UTF-8 to
// the form and the conversion.
#pragma once

#include <string>
#include <string_view>

namespace l5::win32 {

/// UTF-8 to UTF-16. A malformed sequence becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
/// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

}  // namespace l5::win32

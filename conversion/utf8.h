// UTF-8, the program's own text on every system, read and written one
// character at a time, strictly: no overlong forms, no surrogates, nothing
// above U+10FFFF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace l5 {

/// The character at `pos`, moving past it; nothing for a sequence that is
/// not UTF-8, moving past what was read of it.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);

void AppendUtf8(std::string& out, char32_t c);

}  // namespace l5

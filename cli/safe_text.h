// Text from files and paths, made fit to print for a person.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace l5 {

/// `text` with everything that could move the cursor, break the line or
/// start a terminal command written as an escape, so that it prints as one
/// line of visible characters:
///   - tab, line feed and carriage return as "\t", "\n", "\r";
///   - the other C0 controls and DEL as "\x1b", "\x07", "\x7f";
///   - the C1 controls (U+0080 to U+009F) as "\u0085";
///   - each byte that is not part of valid UTF-8 as "\xff".
/// Everything else, the backslash of a Windows path included, stays as it is.
std::string SafeText(std::string_view text);

/// The columns `text` (UTF-8) takes on a terminal: one a character, as the
/// letters of the tables' languages take; for padding a column.
std::size_t Columns(std::string_view text);

}  // namespace l5

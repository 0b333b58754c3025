// What l5s writes for a person or a script, in UTF-8 on every system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace l5 {

/// Writes UTF-8 text to standard output or standard error. On a Windows
/// console it goes as UTF-16 through WriteConsoleW, so that it reads right
/// whatever the console's code page; anywhere else (a file, a pipe, a POSIX
/// terminal) its bytes go as they are. False when the text could not be
/// written whole.
bool WriteOut(std::string_view text);
bool WriteErr(std::string_view text);

/// Standard input, all of it, as bytes (no line ends changed); nothing when
/// it cannot be read.
std::optional<std::string> ReadAllIn();

}  // namespace l5

// What a file seems to be, told from its first bytes, so that a command
// given the wrong kind of file can say what it was given and which command
// takes it, instead of failing deep inside a reader that expected another.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace l5::planning {

enum class FileKind {
  TimerPlan,  ///< a timer plan file (.l5s)
  Flash,      ///< a flash file, the year schedule
  Settings,   ///< plan settings, a JSON object
  Unknown,    ///< none of them, as far as its first bytes tell
};

/// The kind of a file whose bytes are `bytes`.
///
/// - A timer plan file begins with its header's length, the check byte of
///   it and the path's length, which the header's length exceeds by 4.
/// - A flash file begins with the offset of its event list, whose count
///   and events lie within the file.
/// - Plan settings begin, after a byte order mark and white space, with
///   "{" and then a name in quotes, "}" or the end.
///
/// The three cannot be taken for each other: a JSON text's second to
/// fourth bytes are printable, which would put a flash file's events
/// 512 MB or more into it and a header's length above 255 + 4.
FileKind KindOfBytes(std::span<const std::uint8_t> bytes);

/// The kind of the regular file at `path`, from the bytes that tell it.
/// Throws FileOpenError when it cannot be opened, or is a named pipe, a
/// device or a socket: such a file is refused at once, never waited on.
/// A folder is for the caller to tell (IsFolder) before.
FileKind KindOfFile(const std::string& path);

}  // namespace l5::planning

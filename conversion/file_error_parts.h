// The parts of a file error's text, for a front end that words file errors
// in its users' language instead of showing the text as it stands.
//
// File I/O (file_io.cpp) words its errors "Cannot open file "PATH". REASON",
// with "create" or "write" in place of "open", and a failed removal is told
// the same way ("Cannot remove file ..."). REASON is either the system's
// own description of the error (strerror, FormatMessage), already in the
// system's language, or one of the few sentences file I/O words itself
// (a destination that is a pipe, a device, a link to nothing). Splitting the
// text here, beside the code that makes it, keeps its form known in one
// place.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace l5 {

struct FileErrorParts {
  enum class Action { Open, Create, Write, Remove };
  /// Why, when file I/O said it in its own words rather than the system's.
  enum class Reason {
    System,        ///< the system's own description, in `systemText`
    SystemCode,    ///< the system had no description; its code is `systemText`
    NamedPipe,     ///< the path is a named pipe
    Device,        ///< the path is a device
    Socket,        ///< the path is a socket
    NotRegular,    ///< the path is something else that is not a regular file
    DanglingLink,  ///< the path is a link to `linkTarget`, which does not exist
  };

  Action action = Action::Open;
  std::string path;  ///< the full path, as the message named it
  Reason reason = Reason::System;
  std::string systemText;
  std::string linkTarget;
};

/// The parts of `text` when it is a file error's text as above; nothing for
/// any other text. Everything after the path is taken for the reason: a
/// caller that adds a sentence of its own after it splits that off first.
std::optional<FileErrorParts> SplitFileErrorText(std::string_view text);

/// The parts of a FileOpenError, FileCreateError or FileWriteError; nothing
/// for any other error.
std::optional<FileErrorParts> FileErrorPartsOf(const std::exception& error);

}  // namespace l5

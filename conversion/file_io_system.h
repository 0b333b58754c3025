// What file I/O's shared part (file_io.cpp) and its system's half share;
// CMake builds one half, file_io_posix.cpp or file_io_win32.cpp.
//
// Each half provides the rest of file_io.h: FileExists, IsFolder, FullPath,
// SameFile, InputFile (its constructor, destructor, ReadAt and Read),
// CheckDestination and WriteFileAtomically. file_io.cpp has what is
// written once for both: the errors' full paths, temporary names, the test
// hooks and ReadWholeFile (built on InputFile).
#pragma once

#include "conversion/errors.h"

#include <string>

namespace l5::file_io_detail {

/// The system's description of an error, without its trailing period and
/// line break, to end a message.
std::string Trimmed(std::string text);

/// The errors of file I/O, naming the full path of `path`.
FileOpenError OpenError(const std::string& path, FileReason reason);
FileCreateError CreateError(const std::string& path, FileReason reason);
FileWriteError WriteError(const std::string& path, FileReason reason);

/// A new name for a temporary file beside `path`: `path`, kTemporaryMark,
/// a number.
std::string TemporaryName(const std::string& path);

}  // namespace l5::file_io_detail

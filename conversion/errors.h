// The errors of the conversion. Every failure is an exception whose text is
// complete enough to show to a user as it stands.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace l5 {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// A short name of the kind of error, for reports that name it.
  virtual const char* Kind() const noexcept = 0;
};

/// An existing file could not be opened for reading.
class FileOpenError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "FileOpenError"; }
};

/// A file could not be created (or put in place of an existing one).
class FileCreateError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "FileCreateError"; }
};

/// Bytes could not be written to, or flushed into, a file being created.
class FileWriteError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "FileWriteError"; }
};

/// A flash file that does not hold what its own offsets and counts say.
class FlashFileError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "FlashFileError"; }
};

/// A timer plan file that is damaged or too short.
class PlanFileError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "PlanFileError"; }
};

/// A save that is refused before anything is written: a plan the timer plan
/// file cannot represent, a path the header cannot hold, or a destination
/// that would destroy the flash file.
class SaveRefusedError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "SaveRefusedError"; }
};

/// The text of the exception being handled, as it stands for a user: a
/// standard exception's own text, `unknown` for anything else. Each place
/// that must not let an error past it calls this from its `catch (...)`.
inline std::string CurrentErrorText(const char* unknown) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return unknown;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return unknown;
  }
}

}  // namespace l5

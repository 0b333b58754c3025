// Fixtures shared by the tests: scratch folders, file bytes, the worked
// example of a flash file and the timer plan file it gives, and what a call
// ends in.
#pragma once

#include "conversion/errors.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace l5::test {

using Bytes = std::vector<std::uint8_t>;

/// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// A path inside the folder; "a/b" names a nested one. Separators are the
  /// system's own, as the program's messages show full paths.
  std::string operator/(const std::string& name) const;
  /// Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
bool Exists(const std::string& path);

/// The system's own words (in UTF-8), as its error messages give them
/// without their final period, for the failures the tests cause.
extern const std::string kNoSuchFile;    ///< a file that is not there
extern const std::string kNoSuchFolder;  ///< a file in a folder that is not there
extern const std::string kIsAFolder;     ///< writing a file over a folder
extern const std::string kNotAFolder;    ///< a file "in" something that is a file

/// UTF-8 text in the program's own encoding, which is UTF-8 on every
/// system: always the text itself. Kept so that a test states which strings
/// cross as the program's own.
std::optional<std::string> Native(const std::string& utf8);

/// A path of the program's own (UTF-8) strings for the standard library,
/// which on Windows would read a plain string in the ANSI code page.
std::filesystem::path PathOf(const std::string& utf8);

/// The two contents the save loop (save_loop.cpp) writes in turn: (0) and
/// (1), of different sizes and bytes.
Bytes SaveLoopContent(int which);

/// The 43-byte flash file: E = 15, state codes 0, 1 and 7, six events.
Bytes WorkedFlashFile();

/// The 764-byte timer plan file it gives with the path C:\p\x.bin.
Bytes WorkedPlanFile();

/// The text of the `E` that `run` throws, or "(no error)" when it throws
/// none: one string to compare, whichever way the call went.
template <typename E, typename Run>
std::string ErrorText(Run&& run) {
  try {
    run();
  } catch (const E& error) {
    return error.what();
  }
  return "(no error)";
}

/// What `run` ends in: the kind and text of the error it throws
/// ("FileCreateError: Cannot create file ..."), or else what it returns, or
/// "(no error)" when it returns nothing.
template <typename Run>
std::string Outcome(Run&& run) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Run&>>) {
      run();
      return "(no error)";
    } else {
      return run();
    }
  } catch (const Error& error) {
    return std::string(error.Kind()) + ": " + error.what();
  }
}

}  // namespace l5::test

// The few file operations the conversion needs, with the platform's errors
// turned into exceptions whose texts can be shown as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace l5 {

/// True when `path` names an existing regular file (following links).
/// A directory does not count.
bool FileExists(const std::string& path);

/// The absolute form of `path`, for messages. Falls back to `path` itself.
std::string FullPath(const std::string& path);

/// True when both paths name one existing file (also through links).
bool SameFile(const std::string& a, const std::string& b);

/// The file's bytes, all of them or its first `limit`. Throws FileOpenError
/// ("Cannot open file "FULLPATH". REASON") when it cannot be opened or read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path,
                                        std::size_t limit = static_cast<std::size_t>(-1));

/// Puts `bytes` at `path` so that the path holds either its old content or
/// all of the new one, never a part: the bytes go to a temporary file in the
/// same folder, are flushed to disk, and only then replace `path`.
/// On failure no temporary file remains and an existing file is untouched.
/// Throws FileCreateError or FileWriteError, naming `path`, never the
/// temporary file.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

/// WriteFileAtomically in two halves, for files that must change together:
/// the constructor writes the bytes to a temporary file beside `path` and
/// flushes it to disk; PutInPlace then replaces `path` with it. Preparing
/// every file first means a failure to create or write any of them leaves
/// all the old ones untouched. Errors are those of WriteFileAtomically.
class PreparedFile {
 public:
  PreparedFile(const std::string& path, std::span<const std::uint8_t> bytes);
  /// Removes the temporary file if it was not put in place.
  ~PreparedFile();
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;

  /// Replaces the destination; once only. On failure the temporary file is
  /// removed and the destination is as it was.
  void PutInPlace();

 private:
  std::string requested_;  // as given, for messages
  std::string path_;       // what gets replaced (a link's target)
  std::string temporary_;  // empty once put in place or removed
};

namespace test_hooks {
/// When set, called with the path just before ReadWholeFile opens it, so
/// that tests can change the file system between a check and a read.
extern void (*BeforeReading)(const std::string& path);
/// When set, called with the destination just before a PreparedFile replaces
/// it; a nonzero system error code makes the replacement fail with it.
extern int (*BeforePuttingInPlace)(const std::string& path);
}  // namespace test_hooks

}  // namespace l5

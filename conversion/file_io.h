// The few file operations the conversion needs, with the platform's errors
// turned into exceptions whose texts can be shown as they stand.
//
// Paths are UTF-8 on every system. On Windows they reach the system as
// UTF-16 (the W functions), so a file whose name the ANSI code page cannot
// hold opens, saves and shows in messages like any other.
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

/// True when `path` names an existing folder (following links).
bool IsFolder(const std::string& path);

/// The absolute form of `path`, for messages. Falls back to `path` itself.
std::string FullPath(const std::string& path);

/// True when both paths name one existing file (also through links).
bool SameFile(const std::string& a, const std::string& b);

/// A file open for reading, read piece by piece so that a huge file costs
/// no more memory than the pieces asked for. Errors are FileOpenError
/// ("Cannot open file "FULLPATH". REASON").
class InputFile {
 public:
  enum class Kind {
    Any,          ///< pipes and devices too, read from the start on
    RegularOnly,  ///< anything else is refused when opening
  };

  explicit InputFile(const std::string& path, Kind kind = Kind::Any);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// True for a regular file, whose size is known and which reads at any
  /// offset.
  bool IsRegular() const { return regular_; }
  /// The size of a regular file when it was opened; 0 for anything else.
  std::uint64_t Size() const { return size_; }

  /// Reads up to `out.size()` bytes at `offset` of a regular file; fewer
  /// only where the file ends. Returns the count read.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;

  /// Reads on from where the previous Read stopped (the start at first);
  /// fewer bytes than asked only at the end of the file.
  std::size_t Read(std::span<std::uint8_t> out);

 private:
  std::string path_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool regular_ = false;
  std::uint64_t size_ = 0;
};

/// The file's bytes, all of them or its first `limit`. Throws FileOpenError
/// ("Cannot open file "FULLPATH". REASON") when it cannot be opened or read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path,
                                        std::size_t limit = static_cast<std::size_t>(-1));

/// Puts `bytes` at `path` so that the path holds either its old content or
/// all of the new one, never a part, and no other file is left in the
/// folder: the bytes go to a temporary file in the same folder, are flushed
/// to disk, and only then replace `path`.
///
/// - Linux: the temporary file has no name (O_TMPFILE) until it is complete;
///   it is linked under a temporary name and renamed over `path` at once.
///   Where the file system refuses unnamed files, it is named from the
///   start, and SIGINT, SIGTERM and SIGHUP remove it before the program ends.
/// - Windows: the temporary file is delete-on-close from its creation, so
///   the system removes it whenever the program ends, killed or not; once
///   complete it is hard-linked over `path` (replacing it in one step)
///   before its handle closes. Where the file system has no hard links
///   (FAT), the delete mark is set and cleared through its disposition and
///   the file renamed over `path` by its handle.
/// - A temporary file that a save killed outright left behind anyway (on
///   Linux between naming and renaming it; on a file system without
///   unnamed files or hard links, while writing) is removed by the next
///   save to the same destination.
///
/// A link to an existing regular file is written through (the link stays);
/// an existing file keeps its permissions. A destination that is a folder,
/// a named pipe, a device, a socket, a link to nothing or a loop of links is
/// refused. On failure no temporary file remains and an existing file is
/// untouched. Throws FileCreateError or FileWriteError, naming `path`, never
/// the temporary file.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

/// Throws the FileCreateError a save to `path` would begin with when the
/// destination itself is refused (a folder; on Linux also a named pipe, a
/// device, a socket, a link to nothing or a loop of links), writing
/// nothing. For saves of several files that must all be possible before
/// any of them changes.
void CheckDestination(const std::string& path);

/// The name part that marks temporary files of saves to `path`: the file
/// name of `path` followed by it, then a number.
inline constexpr const char* kTemporaryMark = ".l5tmp-";

namespace test_hooks {
/// When set, called with the path just before ReadWholeFile or
/// ReadFlashFile opens it, so that tests can change the file system between
/// a check and a read.
extern void (*BeforeReading)(const std::string& path);
/// When true, saves act as on a file system that refuses their first
/// choice: unnamed temporary files (Linux) or hard links (Windows).
extern bool FallbackSaving;
/// When set, called with the destination just before a save replaces it;
/// a nonzero system error code makes the replacement fail with it, as a
/// full or failing disk would.
extern int (*BeforeReplacing)(const std::string& path);
}  // namespace test_hooks

}  // namespace l5

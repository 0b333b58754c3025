// The POSIX half of file I/O (file_io.h): a save writes an unnamed
// temporary file (O_TMPFILE) where it can, a named one with a signal
// handler to remove it where not, and renames it over its destination.
#include "conversion/file_io.h"

#include "conversion/errors.h"
#include "conversion/file_io_system.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace l5 {

using file_io_detail::CreateError;
using file_io_detail::OpenError;
using file_io_detail::TemporaryName;
using file_io_detail::Trimmed;
using file_io_detail::WriteError;

namespace {

FileReason Reason(int code) { return FileReason::System(Trimmed(std::strerror(code))); }

// Why a destination or a flash file that is not a regular file is refused.
FileReason NotRegular(mode_t mode) {
  using Kind = FileReason::Kind;
  if (S_ISDIR(mode)) return Reason(EISDIR);
  if (S_ISFIFO(mode)) return FileReason::Of(Kind::NamedPipe);
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileReason::Of(Kind::Device);
  if (S_ISSOCK(mode)) return FileReason::Of(Kind::Socket);
  return FileReason::Of(Kind::NotRegular);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  /// Closes now and reports the error close() gives, if any.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where the bytes go: `path` itself, or for a link the file it leads to, so
// that the link stays. Anything but a regular file, or nothing yet, is
// refused.
std::string Destination(const std::string& path) {
  struct stat st {};
  // Nothing there yet, or a folder on the way that is missing: creating the
  // temporary file says what is wrong.
  if (::lstat(path.c_str(), &st) != 0) return path;
  std::string resolved = path;
  if (S_ISLNK(st.st_mode)) {
    char target[PATH_MAX];
    if (::realpath(path.c_str(), target) == nullptr) {
      const int code = errno;
      if (code != ENOENT) throw CreateError(path, Reason(code));
      char link[PATH_MAX];
      const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
      const std::string to = length > 0 ? std::string(link, static_cast<std::size_t>(length)) : "";
      throw CreateError(path, FileReason::DanglingLink(to));
    }
    resolved = target;
    if (::stat(resolved.c_str(), &st) != 0) throw CreateError(path, Reason(errno));
  }
  if (!S_ISREG(st.st_mode)) throw CreateError(path, NotRegular(st.st_mode));
  return resolved;
}

// ---- Temporary names in flight, for the signal handler ----------------
//
// A few slots, so that saves on several threads are each covered. A slot
// is free (0), being filled (1) or holds a name to remove (2).
struct InFlightSlot {
  std::atomic<int> state{0};
  char name[PATH_MAX]{};
};
// Zero from the start, with no code run to make them so: a program that never
// saves does not touch their pages.
constinit InFlightSlot inFlight[8];

// Only async-signal-safe calls: unlink, sigaction, raise.
void RemoveTemporariesAndEnd(int signal) {
  for (InFlightSlot& slot : inFlight) {
    if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.name);
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(signal, &plain, nullptr);
  // Delivered once the handler returns, with the default action: the
  // program ends as it would have without us.
  ::raise(signal);
}

// Catches SIGINT, SIGTERM and SIGHUP where the program leaves them to their
// default action (ending it); a program that ignores or handles them keeps
// doing so.
void WatchSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0) continue;
      if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
      struct sigaction ours {};
      ours.sa_handler = RemoveTemporariesAndEnd;
      sigemptyset(&ours.sa_mask);
      ours.sa_flags = SA_RESTART;
      ::sigaction(signal, &ours, nullptr);
    }
  });
}

// A temporary name that the signal handler removes while it is armed.
class InFlightName {
 public:
  InFlightName() = default;
  ~InFlightName() { Disarm(); }
  InFlightName(const InFlightName&) = delete;
  InFlightName& operator=(const InFlightName&) = delete;

  void Arm(const std::string& name) {
    Disarm();
    // Absolute, as the handler may run after another thread changed folder.
    const std::string full = FullPath(name);
    if (full.size() >= PATH_MAX) return;
    for (InFlightSlot& slot : inFlight) {
      int free = 0;
      if (slot.state.compare_exchange_strong(free, 1, std::memory_order_acquire)) {
        std::memcpy(slot.name, full.c_str(), full.size() + 1);
        slot.state.store(2, std::memory_order_release);
        slot_ = &slot;
        return;
      }
    }
  }

  void Disarm() {
    if (slot_ != nullptr) slot_->state.store(0, std::memory_order_release);
    slot_ = nullptr;
  }

 private:
  InFlightSlot* slot_ = nullptr;
};

// Temporary files of earlier saves to `path` that did not finish (a killed
// program). A save holds its temporary file locked (flock) from before it
// has a name until it is renamed; a lock taken here means its saver is gone.
void RemoveLeftovers(const std::string& path) {
  const std::string folder = ParentFolder(path);
  const std::string prefix = FileName(path) + kTemporaryMark;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    const std::string leftover = (folder == "/" ? "" : folder) + "/" + entry->d_name;
    Descriptor file(::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held {};
    struct stat named {};
    if (file.get() < 0 || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (::lstat(leftover.c_str(), &named) == 0 && SameInode(held, named))
      ::unlink(leftover.c_str());
  }
  ::closedir(dir);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int& code) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      code = wrote < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0) {
    code = errno;
    return false;
  }
  return true;
}

// The complete, flushed file `fd` (unnamed) gets a temporary name beside
// `path`, armed for the signal handler. False when this system cannot name
// an unnamed file (no /proc, no privilege); errno then says why.
bool NameUnnamedFile(int fd, const std::string& path, std::string& temporary, InFlightName& armed) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(path);
    armed.Arm(temporary);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) {
      return true;
    }
    const int code = errno;
    armed.Disarm();
    if (code != EEXIST) {
      errno = code;
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  std::string full = path;
  if (path.front() != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    full = std::string(cwd) + "/" + path;
  }
  // As Windows does: "." and ".." go, so messages show the plain path.
  return std::filesystem::path(full).lexically_normal().string();
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && SameInode(sa, sb);
}

InputFile::InputFile(const std::string& path, Kind kind) : path_(path) {
  // A named pipe with no writer would block the open; only Any waits for it.
  const int nonBlocking = kind == Kind::RegularOnly ? O_NONBLOCK : 0;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | nonBlocking));
  if (file.get() < 0) throw OpenError(path, Reason(errno));
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) throw OpenError(path, Reason(errno));
  regular_ = S_ISREG(st.st_mode);
  if (!regular_ && kind == Kind::RegularOnly) {
    throw OpenError(path, NotRegular(st.st_mode));
  }
  size_ = regular_ ? static_cast<std::uint64_t>(st.st_size) : 0;
  fd_ = file.release();
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got =
        ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw OpenError(path_, Reason(errno));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t InputFile::Read(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::read(fd_, out.data() + done, out.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw OpenError(path_, Reason(errno));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void CheckDestination(const std::string& path) { Destination(path); }

void WriteFileAtomically(const std::string& requested, std::span<const std::uint8_t> bytes) {
  const std::string path = Destination(requested);
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  WatchSignals();
  RemoveLeftovers(path);

  // The temporary file goes in the destination's folder: a rename within
  // one file system is what makes the replacement all-or-nothing.
  const std::string folder = ParentFolder(path);
  Descriptor file(-1);
  InFlightName armed;
  std::string temporary;
  int code = 0;

  if (!test_hooks::FallbackSaving) {
    // Unnamed until complete: a save killed before that leaves nothing.
    file.reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.get() < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      throw CreateError(requested, Reason(errno));
    }
  }
  if (file.get() >= 0) {
    ::flock(file.get(), LOCK_EX);
    if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
    if (!WriteAll(file.get(), bytes, code)) throw WriteError(requested, Reason(code));
    if (!NameUnnamedFile(file.get(), path, temporary, armed)) {
      // This system cannot name it: write it again, named from the start.
      file.reset(-1);
    }
  }
  if (file.get() < 0) {
    for (unsigned attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
      temporary = TemporaryName(path);
      armed.Arm(temporary);
      file.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (file.get() < 0) {
        code = errno;
        armed.Disarm();
        if (code != EEXIST) throw CreateError(requested, Reason(code));
        continue;
      }
      // Locked, so that a later save does not take it for a leftover; had
      // one removed it before the lock, take another name.
      struct stat held {};
      struct stat named {};
      ::flock(file.get(), LOCK_EX);
      if (::fstat(file.get(), &held) != 0 || ::stat(temporary.c_str(), &named) != 0 ||
          !SameInode(held, named)) {
        file.reset(-1);
        armed.Disarm();
      }
    }
    if (file.get() < 0) throw CreateError(requested, Reason(EEXIST));
    if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
    if (!WriteAll(file.get(), bytes, code)) {
      ::unlink(temporary.c_str());
      throw WriteError(requested, Reason(code));
    }
  }

  code = test_hooks::BeforeReplacing ? test_hooks::BeforeReplacing(requested) : 0;
  if (code == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temporary.c_str());
    throw CreateError(requested, Reason(code));
  }
  armed.Disarm();
  // Held open (and locked) up to here so that no other save takes the
  // temporary file for a leftover; its bytes were flushed before the rename.
  file.reset(-1);
  // Make the rename itself durable; a folder that refuses fsync loses nothing.
  Descriptor parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.get() >= 0) ::fsync(parent.get());
}

}  // namespace l5

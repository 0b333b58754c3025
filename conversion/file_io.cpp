#include "conversion/file_io.h"

#include "conversion/errors.h"
#include "conversion/system_strings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>
#endif

namespace l5 {

void (*test_hooks::BeforeReading)(const std::string& path) = nullptr;
bool test_hooks::FallbackSaving = false;
int (*test_hooks::BeforeReplacing)(const std::string& path) = nullptr;

namespace {

// The system's description of an error reads as the end of our sentence, so
// its own trailing period (and Windows' line break) goes.
std::string Trimmed(std::string text) {
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

std::string Quoted(const std::string& what, const std::string& path, const std::string& reason) {
  return what + " \"" + FullPath(path) + "\". " + reason;
}

std::string OpenText(const std::string& path, const std::string& reason) {
  return Quoted("Cannot open file", path, reason);
}
std::string CreateText(const std::string& path, const std::string& reason) {
  return Quoted("Cannot create file", path, reason);
}
std::string WriteText(const std::string& path, const std::string& reason) {
  return Quoted("Cannot write file", path, reason);
}

// A name for the temporary file beside `path` that no earlier attempt, here
// or in another process, is likely to have used.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const unsigned long long mixed =
      (static_cast<unsigned long long>(now) * 0x9E3779B97F4A7C15ull) ^ (++counter * 7919ull) ^ seed;
  return path + kTemporaryMark + std::to_string(mixed % 1000000007ull);
}

}  // namespace

#ifdef _WIN32

namespace {

std::string Reason(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text),
      0, nullptr);
  std::string result = length ? Utf16ToUtf8(std::wstring_view(text, length))
                              : "System error " + std::to_string(code);
  if (text) LocalFree(text);
  return Trimmed(result);
}

struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

std::wstring Wide(const std::string& path) { return Utf8ToUtf16(path); }

std::wstring FullPathW(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (written == 0 || written >= needed) return path;
  full.resize(written);
  return full;
}

std::string NotRegular(DWORD type) {
  if (type == FILE_TYPE_PIPE) return "It is a named pipe, not a regular file";
  if (type == FILE_TYPE_CHAR) return "It is a device, not a regular file";
  return "It is not a regular file";
}

// While it is set, the system deletes the file once its last handle closes,
// which it also does for a program that is killed.
bool MarkForDeletion(HANDLE file, bool deleteOnClose) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = deleteOnClose ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Replaces `target` by the open file, which keeps its handle (and so no one
// else can open it) until the name is its own.
bool RenameByHandle(HANDLE file, const std::wstring& target) {
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, target.data(), target.size() * sizeof(wchar_t));
  return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size()));
}

// The system's own name of a full path: C:\x as \??\C:\x, and
// \\server\share\x as \??\UNC\server\share\x.
std::wstring NtPath(const std::wstring& full) {
  if (full.rfind(L"\\\\?\\", 0) == 0) return L"\\??\\" + full.substr(4);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\??\\UNC\\" + full.substr(2);
  return L"\\??\\" + full;
}

// FILE_LINK_INFORMATION, which the SDK headers leave out.
struct LinkInformation {
  BOOLEAN ReplaceIfExists;
  HANDLE RootDirectory;
  ULONG FileNameLength;
  WCHAR FileName[1];
};
constexpr auto kFileLinkInformation = static_cast<FILE_INFORMATION_CLASS>(11);

// Gives the open file a second name, `target`, replacing what is there in
// one step. The file's first name stays, and goes when its delete-on-close
// handle closes.
NTSTATUS LinkOver(HANDLE file, const std::wstring& target) {
  const std::wstring name = NtPath(target);
  std::vector<unsigned char> buffer(sizeof(LinkInformation) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<LinkInformation*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<ULONG>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.data(), name.size() * sizeof(wchar_t));
  IO_STATUS_BLOCK status{};
  return NtSetInformationFile(file, &status, info, static_cast<ULONG>(buffer.size()),
                              kFileLinkInformation);
}

// What a file system without hard links (FAT) answers to LinkOver.
bool NoLinksHere(NTSTATUS status) {
  switch (static_cast<unsigned long>(status)) {
    case 0xC0000002ul:  // STATUS_NOT_IMPLEMENTED
    case 0xC0000003ul:  // STATUS_INVALID_INFO_CLASS
    case 0xC000000Dul:  // STATUS_INVALID_PARAMETER
    case 0xC0000010ul:  // STATUS_INVALID_DEVICE_REQUEST
    case 0xC00000BBul:  // STATUS_NOT_SUPPORTED
      return true;
    default:
      return false;
  }
}

// A new temporary file beside `path`, opened for writing and deleting and
// shared with no one, so that a later save can tell it is in use.
HANDLE CreateTemporary(const std::string& path, DWORD flags, std::wstring& temporary) {
  HANDLE created = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = Wide(TemporaryName(path));
    created = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (created == INVALID_HANDLE_VALUE) {
    throw FileCreateError(CreateText(path, Reason(GetLastError())));
  }
  return created;
}

// Writes all of `bytes` and flushes them to disk; the error code, or 0.
DWORD WriteAndFlush(HANDLE file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file, bytes.data() + done, want, &wrote, nullptr) || wrote == 0) {
      const DWORD code = GetLastError();
      return code ? code : ERROR_HANDLE_DISK_FULL;
    }
    done += wrote;
  }
  return FlushFileBuffers(file) ? 0 : GetLastError();
}

// Temporary files of earlier saves to `path` that did not finish. A save in
// progress holds its temporary file open and shares it with no one, so a
// file that opens here was left by a program that ended; opening it with
// FILE_FLAG_DELETE_ON_CLOSE removes it.
void RemoveLeftovers(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/:");
  const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
  const std::wstring pattern = path + Utf8ToUtf16(kTemporaryMark) + L"*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring leftover = folder + found.cFileName;
    const HANDLE file = CreateFileW(leftover.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  return Utf16ToUtf8(FullPathW(Wide(path)));
}

bool SameFile(const std::string& a, const std::string& b) {
  auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    Handle file(CreateFileW(Wide(path).c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file.h, &info);
  };
  BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
  if (!identify(a, infoA) || !identify(b, infoB)) return false;
  return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

InputFile::InputFile(const std::string& path, Kind kind) : path_(path) {
  const HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw FileOpenError(OpenText(path, Reason(GetLastError())));
  const DWORD type = GetFileType(file);
  LARGE_INTEGER size{};
  regular_ = type == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  if (!regular_ && kind == Kind::RegularOnly) {
    CloseHandle(file);
    throw FileOpenError(OpenText(path, NotRegular(type)));
  }
  handle_ = file;
  size_ = regular_ ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

InputFile::~InputFile() { CloseHandle(static_cast<HANDLE>(handle_)); }

std::size_t InputFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset + done);
    at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 20));
    if (!ReadFile(static_cast<HANDLE>(handle_), out.data() + done, want, &got, &at)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) break;
      throw FileOpenError(OpenText(path_, Reason(code)));
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::size_t InputFile::Read(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 20));
    if (!ReadFile(static_cast<HANDLE>(handle_), out.data() + done, want, &got, nullptr)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF || code == ERROR_BROKEN_PIPE) break;
      throw FileOpenError(OpenText(path_, Reason(code)));
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void CheckDestination(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw FileCreateError(CreateText(path, Reason(ERROR_ACCESS_DENIED)));
  }
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::wstring destination = Wide(path);
  CheckDestination(path);
  RemoveLeftovers(destination);
  std::wstring temporary;

  if (!test_hooks::FallbackSaving) {
    // Delete-on-close from its creation: whenever its handle closes, the
    // program killed included, its name goes. Complete, it gets the
    // destination's name as a second one (a hard link replacing the old
    // file in one step), and closing removes the temporary name: at no
    // moment is there a file to leave behind.
    Handle file(CreateTemporary(path, FILE_FLAG_DELETE_ON_CLOSE, temporary));
    if (const DWORD code = WriteAndFlush(file.h, bytes)) {
      throw FileWriteError(WriteText(path, Reason(code)));
    }
    if (const DWORD code = test_hooks::BeforeReplacing ? test_hooks::BeforeReplacing(path) : 0) {
      throw FileCreateError(CreateText(path, Reason(code)));
    }
    const NTSTATUS status = LinkOver(file.h, FullPathW(destination));
    if (status >= 0) return;  // NT_SUCCESS
    if (!NoLinksHere(status)) {
      throw FileCreateError(CreateText(path, Reason(RtlNtStatusToDosError(status))));
    }
  }

  // A file system without hard links (FAT): the temporary file is marked
  // for deletion by its disposition, which can be cleared just before it is
  // renamed over the destination.
  Handle file(CreateTemporary(path, 0, temporary));
  MarkForDeletion(file.h, true);
  auto discard = [&] {
    MarkForDeletion(file.h, true);
    CloseHandle(file.h);
    file.h = INVALID_HANDLE_VALUE;
    DeleteFileW(temporary.c_str());
  };
  if (const DWORD code = WriteAndFlush(file.h, bytes)) {
    discard();
    throw FileWriteError(WriteText(path, Reason(code)));
  }
  if (!MarkForDeletion(file.h, false)) {
    const DWORD code = GetLastError();
    discard();
    throw FileCreateError(CreateText(path, Reason(code)));
  }
  if (const DWORD code = test_hooks::BeforeReplacing ? test_hooks::BeforeReplacing(path) : 0) {
    discard();
    throw FileCreateError(CreateText(path, Reason(code)));
  }
  if (!RenameByHandle(file.h, FullPathW(destination))) {
    const DWORD code = GetLastError();
    discard();
    throw FileCreateError(CreateText(path, Reason(code)));
  }
}

#else  // POSIX

namespace {

std::string Reason(int code) { return Trimmed(std::strerror(code)); }

// Why a destination or a flash file that is not a regular file is refused.
std::string NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return Reason(EISDIR);
  if (S_ISFIFO(mode)) return "It is a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "It is a device, not a regular file";
  if (S_ISSOCK(mode)) return "It is a socket, not a regular file";
  return "It is not a regular file";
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
      if (code != ENOENT) throw FileCreateError(CreateText(path, Reason(code)));
      char link[PATH_MAX];
      const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
      const std::string to = length > 0 ? std::string(link, static_cast<std::size_t>(length)) : "";
      throw FileCreateError(
          CreateText(path, "It is a link to \"" + to + "\", which does not exist"));
    }
    resolved = target;
    if (::stat(resolved.c_str(), &st) != 0) throw FileCreateError(CreateText(path, Reason(errno)));
  }
  if (!S_ISREG(st.st_mode)) throw FileCreateError(CreateText(path, NotRegular(st.st_mode)));
  return resolved;
}

// ---- Temporary names in flight, for the signal handler ----------------
//
// A few slots, so that saves on several threads are each covered. A slot
// is free (0), being filled (1) or holds a name to remove (2).
struct InFlightSlot {
  std::atomic<int> state{0};
  char name[PATH_MAX];
};
InFlightSlot inFlight[8];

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
  if (file.get() < 0) throw FileOpenError(OpenText(path, Reason(errno)));
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) throw FileOpenError(OpenText(path, Reason(errno)));
  regular_ = S_ISREG(st.st_mode);
  if (!regular_ && kind == Kind::RegularOnly) {
    throw FileOpenError(OpenText(path, NotRegular(st.st_mode)));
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
    if (got < 0) throw FileOpenError(OpenText(path_, Reason(errno)));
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
    if (got < 0) throw FileOpenError(OpenText(path_, Reason(errno)));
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
      throw FileCreateError(CreateText(requested, Reason(errno)));
    }
  }
  if (file.get() >= 0) {
    ::flock(file.get(), LOCK_EX);
    if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
    if (!WriteAll(file.get(), bytes, code))
      throw FileWriteError(WriteText(requested, Reason(code)));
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
        if (code != EEXIST) throw FileCreateError(CreateText(requested, Reason(code)));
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
    if (file.get() < 0) throw FileCreateError(CreateText(requested, Reason(EEXIST)));
    if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
    if (!WriteAll(file.get(), bytes, code)) {
      ::unlink(temporary.c_str());
      throw FileWriteError(WriteText(requested, Reason(code)));
    }
  }

  code = test_hooks::BeforeReplacing ? test_hooks::BeforeReplacing(requested) : 0;
  if (code == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temporary.c_str());
    throw FileCreateError(CreateText(requested, Reason(code)));
  }
  armed.Disarm();
  // Held open (and locked) up to here so that no other save takes the
  // temporary file for a leftover; its bytes were flushed before the rename.
  file.reset(-1);
  // Make the rename itself durable; a folder that refuses fsync loses nothing.
  Descriptor parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.get() >= 0) ::fsync(parent.get());
}

#endif

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit) {
  if (test_hooks::BeforeReading) test_hooks::BeforeReading(path);
  InputFile file(path);
  std::vector<std::uint8_t> bytes;
  // A regular file in one read of its size; anything else (or a file that
  // grows meanwhile) in pieces.
  if (file.IsRegular()) {
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), limit)));
    bytes.resize(file.Read(bytes));
    if (bytes.size() < file.Size()) return bytes;
  }
  for (;;) {
    const std::size_t want = std::min<std::size_t>(65536, limit - bytes.size());
    if (want == 0) break;
    const std::size_t before = bytes.size();
    bytes.resize(before + want);
    const std::size_t got = file.Read(std::span(bytes).subspan(before));
    bytes.resize(before + got);
    if (got < want) break;
  }
  return bytes;
}

}  // namespace l5

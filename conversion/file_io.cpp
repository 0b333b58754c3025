#include "conversion/file_io.h"

#include "conversion/errors.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#endif

namespace l5 {

void (*test_hooks::BeforeReading)(const std::string& path) = nullptr;
int (*test_hooks::BeforePuttingInPlace)(const std::string& path) = nullptr;

namespace {

// The system's description of an error reads as the end of our sentence, so
// its own trailing period (and Windows' line break) goes.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.')) {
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

// A name for the temporary file beside `path` that no earlier attempt used.
std::string TemporaryName(const std::string& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return path + ".tmp" + std::to_string((static_cast<unsigned long long>(now) ^ (++counter * 7919u) ^
                                         attempt) %
                                        1000000007ull);
}

}  // namespace

#ifdef _WIN32

namespace {

std::string Reason(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0,
      nullptr);
  std::string result = length ? std::string(text, length) : "System error " + std::to_string(code);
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

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::string full(needed, '\0');
  const DWORD written = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
  if (written == 0 || written >= needed) return path;
  full.resize(written);
  return full;
}

bool SameFile(const std::string& a, const std::string& b) {
  auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    Handle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file.h, &info);
  };
  BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
  if (!identify(a, infoA) || !identify(b, infoB)) return false;
  return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit) {
  if (test_hooks::BeforeReading) test_hooks::BeforeReading(path);
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.h == INVALID_HANDLE_VALUE) throw FileOpenError(OpenText(path, Reason(GetLastError())));
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    DWORD got = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(sizeof chunk, limit - bytes.size()));
    if (want == 0) break;
    if (!ReadFile(file.h, chunk, want, &got, nullptr)) {
      throw FileOpenError(OpenText(path, Reason(GetLastError())));
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw FileCreateError(CreateText(path, Reason(ERROR_ACCESS_DENIED)));
  }
  std::string temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = TemporaryName(path, attempt);
    created = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (created == INVALID_HANDLE_VALUE) {
    throw FileCreateError(CreateText(path, Reason(GetLastError())));
  }
  auto fail = [&](DWORD code) {
    DeleteFileA(temporary.c_str());
    throw FileWriteError(WriteText(path, Reason(code)));
  };
  {
    Handle file(created);
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD wrote = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      if (!WriteFile(file.h, bytes.data() + done, want, &wrote, nullptr) || wrote == 0) {
        const DWORD code = GetLastError();
        CloseHandle(file.h);
        file.h = INVALID_HANDLE_VALUE;
        fail(code ? code : ERROR_HANDLE_DISK_FULL);
      }
      done += wrote;
    }
    if (!FlushFileBuffers(file.h)) {
      const DWORD code = GetLastError();
      CloseHandle(file.h);
      file.h = INVALID_HANDLE_VALUE;
      fail(code);
    }
  }
  if (!MoveFileExA(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileA(temporary.c_str());
    throw FileCreateError(CreateText(path, Reason(code)));
  }
}

PreparedFile::PreparedFile(const std::string& path, std::span<const std::uint8_t> bytes)
    : requested_(path), path_(path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw FileCreateError(CreateText(path, Reason(ERROR_ACCESS_DENIED)));
  }
  HANDLE created = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temporary_ = TemporaryName(path, attempt);
    created = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (created == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    temporary_.clear();
    throw FileCreateError(CreateText(path, Reason(code)));
  }
  DWORD code = 0;
  {
    Handle file(created);
    for (std::size_t done = 0; done < bytes.size() && code == 0;) {
      DWORD wrote = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      if (!WriteFile(file.h, bytes.data() + done, want, &wrote, nullptr) || wrote == 0) {
        code = GetLastError() ? GetLastError() : ERROR_HANDLE_DISK_FULL;
      }
      done += wrote;
    }
    if (code == 0 && !FlushFileBuffers(file.h)) code = GetLastError();
  }
  if (code != 0) {
    DeleteFileA(temporary_.c_str());
    temporary_.clear();
    throw FileWriteError(WriteText(path, Reason(code)));
  }
}

PreparedFile::~PreparedFile() {
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
}

void PreparedFile::PutInPlace() {
  DWORD code = test_hooks::BeforePuttingInPlace
                   ? static_cast<DWORD>(test_hooks::BeforePuttingInPlace(requested_))
                   : 0;
  if (code == 0 && !MoveFileExA(temporary_.c_str(), path_.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    code = GetLastError();
  }
  if (code != 0) {
    DeleteFileA(temporary_.c_str());
    temporary_.clear();
    throw FileCreateError(CreateText(requested_, Reason(code)));
  }
  temporary_.clear();
}

#else  // POSIX

namespace {

std::string Reason(int code) { return Trimmed(std::strerror(code)); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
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

// Replacing a link would cut it; the link's target is what gets the new bytes.
std::string ResolvedDestination(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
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
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit) {
  if (test_hooks::BeforeReading) test_hooks::BeforeReading(path);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw FileOpenError(OpenText(path, Reason(errno)));
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  if (::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
  }
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    if (want == 0) break;
    const ssize_t got = ::read(file.get(), chunk, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileOpenError(OpenText(path, Reason(errno)));
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

void WriteFileAtomically(const std::string& requested, std::span<const std::uint8_t> bytes) {
  const std::string path = ResolvedDestination(requested);
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) throw FileCreateError(CreateText(requested, Reason(EISDIR)));

  // Put the temporary file in the destination's folder: a rename within one
  // file system is what makes the replacement all-or-nothing.
  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(path, attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw FileCreateError(CreateText(requested, Reason(errno)));

  Descriptor file(fd);
  auto fail = [&](int code) {
    ::unlink(temporary.c_str());
    throw FileWriteError(WriteText(requested, Reason(code)));
  };
  if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) fail(wrote < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(file.get()) != 0) fail(errno);
  if (const int code = file.Close()) fail(code);

  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    throw FileCreateError(CreateText(requested, Reason(code)));
  }
  // Make the rename itself durable; a folder that refuses fsync loses nothing.
  Descriptor folder(::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

PreparedFile::PreparedFile(const std::string& path, std::span<const std::uint8_t> bytes)
    : requested_(path), path_(ResolvedDestination(path)) {
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) throw FileCreateError(CreateText(path, Reason(EISDIR)));
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = TemporaryName(path_, attempt);
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int code = errno;
    temporary_.clear();
    throw FileCreateError(CreateText(path, Reason(code)));
  }
  Descriptor file(fd);
  auto fail = [&](int code) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    throw FileWriteError(WriteText(path, Reason(code)));
  };
  if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) fail(wrote < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(file.get()) != 0) fail(errno);
  if (const int code = file.Close()) fail(code);
}

PreparedFile::~PreparedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void PreparedFile::PutInPlace() {
  int code = test_hooks::BeforePuttingInPlace ? test_hooks::BeforePuttingInPlace(requested_) : 0;
  if (code == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    throw FileCreateError(CreateText(requested_, Reason(code)));
  }
  temporary_.clear();
  Descriptor folder(::open(ParentFolder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

#endif

}  // namespace l5

// The Windows half of file I/O (file_io.h): the system's calls take UTF-16
// paths, and a save replaces its destination by a hard link or, where the
// file system has none, by a rename of the open temporary file.
#include "conversion/file_io.h"

#include "conversion/errors.h"
#include "conversion/file_io_system.h"
#include "conversion/system_strings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <windows.h>
#include <winternl.h>

namespace l5 {

using file_io_detail::CreateError;
using file_io_detail::OpenError;
using file_io_detail::TemporaryName;
using file_io_detail::Trimmed;
using file_io_detail::WriteError;

namespace {

FileReason Reason(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text),
      0, nullptr);
  std::string description = length ? Utf16ToUtf8(std::wstring_view(text, length)) : "";
  if (text) LocalFree(text);
  if (length == 0) return FileReason::SystemCode(code);
  return FileReason::System(Trimmed(std::move(description)));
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

FileReason NotRegular(DWORD type) {
  using Kind = FileReason::Kind;
  if (type == FILE_TYPE_PIPE) return FileReason::Of(Kind::NamedPipe);
  if (type == FILE_TYPE_CHAR) return FileReason::Of(Kind::Device);
  return FileReason::Of(Kind::NotRegular);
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
    throw CreateError(path, Reason(GetLastError()));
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

bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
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
  if (file == INVALID_HANDLE_VALUE) throw OpenError(path, Reason(GetLastError()));
  const DWORD type = GetFileType(file);
  LARGE_INTEGER size{};
  regular_ = type == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  if (!regular_ && kind == Kind::RegularOnly) {
    CloseHandle(file);
    throw OpenError(path, NotRegular(type));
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
      throw OpenError(path_, Reason(code));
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
      throw OpenError(path_, Reason(code));
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void CheckDestination(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw CreateError(path, Reason(ERROR_ACCESS_DENIED));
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
      throw WriteError(path, Reason(code));
    }
    if (const DWORD code = test_hooks::BeforeReplacing ? test_hooks::BeforeReplacing(path) : 0) {
      throw CreateError(path, Reason(code));
    }
    const NTSTATUS status = LinkOver(file.h, FullPathW(destination));
    if (status >= 0) return;  // NT_SUCCESS
    if (!NoLinksHere(status)) {
      throw CreateError(path, Reason(RtlNtStatusToDosError(status)));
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
    throw WriteError(path, Reason(code));
  }
  if (!MarkForDeletion(file.h, false)) {
    const DWORD code = GetLastError();
    discard();
    throw CreateError(path, Reason(code));
  }
  if (const DWORD code = test_hooks::BeforeReplacing ? test_hooks::BeforeReplacing(path) : 0) {
    discard();
    throw CreateError(path, Reason(code));
  }
  if (!RenameByHandle(file.h, FullPathW(destination))) {
    const DWORD code = GetLastError();
    discard();
    throw CreateError(path, Reason(code));
  }
}

}  // namespace l5

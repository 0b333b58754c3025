// durable_copy SOURCE DESTINATION: the least a program that replaces a file
// safely must do, as the yardstick for `l5s convert` (bench/convert_vs_copy.sh).
// Reads SOURCE whole, writes it to a temporary file in DESTINATION's folder,
// flushes that to disk, renames it over DESTINATION and flushes the folder,
// so that the rename too survives a power cut: the same system calls a saved
// plan costs, without reading a flash file or building a plan file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "durable_copy: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: durable_copy SOURCE DESTINATION\n");
    return 2;
  }
  const std::string source = argv[1], destination = argv[2];

  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(source);
  struct stat info {};
  if (::fstat(in, &info) != 0) return Fail(source);
  std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::read(in, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Fail(source);
    have += static_cast<std::size_t>(got);
  }
  ::close(in);

  const std::size_t slash = destination.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : destination.substr(0, slash + 1);
  std::string temporary = destination + ".XXXXXX";
  const int out = ::mkstemp(temporary.data());
  if (out < 0) return Fail(temporary);
  if (!WriteAll(out, bytes.data(), bytes.size()) || ::fsync(out) != 0 || ::close(out) != 0) {
    ::unlink(temporary.c_str());
    return Fail(temporary);
  }
  if (::rename(temporary.c_str(), destination.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return Fail(destination);
  }
  const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0 || ::fsync(parent) != 0) return Fail(folder);
  ::close(parent);
  return 0;
}

#include "planning/file_kind.h"

#include "conversion/file_io.h"
#include "conversion/plan_file.h"

#include <algorithm>
#include <array>
#include <functional>

namespace l5::planning {
namespace {

// Reads up to out.size() bytes at an offset; returns how many came.
using ReadAt = std::function<std::size_t(std::uint64_t, std::span<std::uint8_t>)>;

std::uint32_t U32(std::span<const std::uint8_t, 4> b) {
  return b[0] | static_cast<std::uint32_t>(b[1]) << 8 | static_cast<std::uint32_t>(b[2]) << 16 |
         static_cast<std::uint32_t>(b[3]) << 24;
}

bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// How many bytes of the start the tests below look at, at most: a settings
// file may open with a byte order mark and some white space.
constexpr std::size_t kHead = 256;

FileKind Kind(std::span<const std::uint8_t> head, std::uint64_t size, const ReadAt& readAt) {
  if (head.size() >= 4 && head[2] == CheckByte(head.data(), 2) &&
      head[3] + 4u == (head[0] | static_cast<unsigned>(head[1]) << 8)) {
    return FileKind::TimerPlan;
  }
  // The offset, the state count, and at the offset the event count: 9
  // bytes at least.
  if (head.size() >= 5 && size >= 9) {
    const std::uint32_t events = U32(head.first<4>());
    if (events >= 5 && events <= size - 4) {
      std::array<std::uint8_t, 4> count{};
      if (readAt(events, count) == 4) {
        const auto m = static_cast<std::int32_t>(U32(count));
        if (m <= 0 || std::uint64_t{4} * static_cast<std::uint32_t>(m) <= size - events - 4) {
          return FileKind::Flash;
        }
      }
    }
  }
  std::size_t at = 0;
  if (head.size() >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) at = 3;
  while (at < head.size() && IsSpace(head[at])) ++at;
  if (at < head.size() && head[at] == '{') {
    ++at;
    while (at < head.size() && IsSpace(head[at])) ++at;
    if (at == head.size() || head[at] == '"' || head[at] == '}') return FileKind::Settings;
  }
  return FileKind::Unknown;
}

}  // namespace

FileKind KindOfBytes(std::span<const std::uint8_t> bytes) {
  return Kind(bytes.first(std::min(bytes.size(), kHead)), bytes.size(),
              [bytes](std::uint64_t offset, std::span<std::uint8_t> out) -> std::size_t {
                if (offset >= bytes.size()) return 0;
                const auto from = bytes.subspan(static_cast<std::size_t>(offset));
                const std::size_t n = std::min(out.size(), from.size());
                std::copy_n(from.begin(), n, out.begin());
                return n;
              });
}

FileKind KindOfFile(const std::string& path) {
  const InputFile file(path, InputFile::Kind::RegularOnly);
  std::array<std::uint8_t, kHead> head{};
  const std::size_t got = file.ReadAt(0, head);
  return Kind(std::span(head).first(got), file.Size(),
              [&file](std::uint64_t offset, std::span<std::uint8_t> out) {
                return file.ReadAt(offset, out);
              });
}

}  // namespace l5::planning

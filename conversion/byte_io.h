// Reading and writing of bytes: a reader that cannot run past the end of its
// buffer, and appenders and a patcher for the writers.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace l5 {

/// The order of a value's bytes, named by each reader: the timer's files are
/// little-endian; a message catalogue says by its first word.
enum class ByteOrder { Little, Big };

/// Every read checks the bounds first; a read that does not fit returns false
/// and leaves the position where it was, so the caller can name the offset.
/// Every operation that can fail is [[nodiscard]]: a caller that knows a read
/// fits (an earlier size check) still checks it, and reports the impossible
/// case as the file's own error.
class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> data, ByteOrder order) : data_(data), order_(order) {}

  std::size_t Size() const { return data_.size(); }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }

  /// Moves to an absolute offset; the end of the data itself is a valid place.
  [[nodiscard]] bool Seek(std::uint64_t offset) {
    if (offset > data_.size()) return false;
    pos_ = static_cast<std::size_t>(offset);
    return true;
  }

  /// Moves `count` bytes on; the bounds are checked before anything is added,
  /// so no count wraps the position around.
  [[nodiscard]] bool Skip(std::uint64_t count) {
    if (count > Remaining()) return false;
    pos_ += static_cast<std::size_t>(count);
    return true;
  }

  [[nodiscard]] bool ReadU8(std::uint8_t& value) {
    if (Remaining() < 1) return false;
    value = data_[pos_++];
    return true;
  }

  [[nodiscard]] bool ReadU16(std::uint16_t& value) {
    std::uint32_t wide = 0;
    if (!ReadUnsigned(2, wide)) return false;
    value = static_cast<std::uint16_t>(wide);
    return true;
  }

  [[nodiscard]] bool ReadU32(std::uint32_t& value) { return ReadUnsigned(4, value); }

  [[nodiscard]] bool ReadBytes(std::uint64_t count, std::span<const std::uint8_t>& bytes) {
    if (count > Remaining()) return false;
    bytes = data_.subspan(pos_, static_cast<std::size_t>(count));
    pos_ += static_cast<std::size_t>(count);
    return true;
  }

 private:
  [[nodiscard]] bool ReadUnsigned(std::size_t size, std::uint32_t& value) {
    if (Remaining() < size) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t shift = 8 * (order_ == ByteOrder::Little ? i : size - 1 - i);
      value |= static_cast<std::uint32_t>(data_[pos_ + i]) << shift;
    }
    pos_ += size;
    return true;
  }

  std::span<const std::uint8_t> data_;
  ByteOrder order_;
  std::size_t pos_ = 0;
};

/// The little-endian bytes of a value.
inline std::array<std::uint8_t, 4> U32Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

/// Appends little-endian values to a byte buffer.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  const std::array<std::uint8_t, 4> bytes = U32Bytes(value);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

/// Overwrites `bytes` at `offset` in what is already written, for a value
/// known only later (an offset to a part written after it). Bytes that would
/// not all land inside the buffer are refused, and nothing is written.
[[nodiscard]] inline bool WriteAt(std::vector<std::uint8_t>& out, std::uint64_t offset,
                                  std::span<const std::uint8_t> bytes) {
  if (offset > out.size() || bytes.size() > out.size() - offset) return false;
  std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
  return true;
}

}  // namespace l5

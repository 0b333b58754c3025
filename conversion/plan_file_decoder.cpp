#include "conversion/plan_file_decoder.h"

#include "conversion/byte_io.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/plan_file.h"
#include "conversion/switch_word.h"

#include <algorithm>

namespace l5 {
namespace {

std::string TooLong(std::uint64_t size) {
  return "it is " + std::to_string(size) + " bytes long, but the largest timer plan file is " +
         std::to_string(kLargestPlanFile);
}

class PlanDecoder {
 public:
  PlanDecoder(std::span<const std::uint8_t> bytes, const std::string& name)
      : bytes_(bytes), in_(bytes, ByteOrder::Little), name_(name) {}

  TPlanFileContents Decode() {
    if (bytes_.size() > kLargestPlanFile) Fail(TooLong(bytes_.size()));
    TPlanFileContents contents;
    contents.FlashPath = ParsePlanHeader(bytes_, name_);
    tableOffset_ = CheckHeader();
    ReadTable(tableOffset_, contents.Table);
    ReadLists(contents.Lists);
    AssignDays(contents.Table, contents.Lists);
    return contents;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw PlanFileError("Invalid timer plan file \"" + name_ + "\": " + what);
  }

  static std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  }

  static std::string At(std::size_t offset) { return "at offset " + std::to_string(offset); }

  // The check byte of a little-endian 16-bit value: that of its two bytes.
  static std::uint8_t CheckByteOf(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                   static_cast<std::uint8_t>(value >> 8)};
    return CheckByte(bytes, 2);
  }

  // The header length, its check byte and the path's length. ParsePlanHeader
  // has refused a file too short for them; should they still not fit, the
  // refusal is the same.
  std::size_t CheckHeader() {
    std::uint16_t length = 0;
    std::uint8_t check = 0;
    std::uint8_t pathLength = 0;
    if (!in_.ReadU16(length) || !in_.ReadU8(check) || !in_.ReadU8(pathLength)) {
      Fail("it is " + std::to_string(bytes_.size()) +
           " bytes long, too short for its header (4 bytes)");
    }
    if (check != CheckByteOf(length)) {
      Fail("the check byte " + At(2) + " does not match the header length");
    }
    const std::size_t expected = 4 + pathLength;
    if (length != expected) {
      Fail("the header length " + At(0) + " is " + std::to_string(length) + ", but a path of " +
           std::to_string(pathLength) + " bytes makes it " + std::to_string(expected));
    }
    return length;
  }

  void ReadTable(std::size_t offset, std::array<std::uint16_t, kDaysInPlan>& table) {
    auto pastEnd = [&] {
      Fail("the day table " + At(offset) + " runs past the end of the file (" +
           std::to_string(bytes_.size()) + " bytes)");
    };
    if (!in_.Seek(offset) || in_.Remaining() < kDayTableSize) pastEnd();
    for (std::uint16_t& entry : table) {
      if (!in_.ReadU16(entry)) pastEnd();
    }
  }

  void ReadLists(std::vector<TDayList>& lists) {
    while (in_.Remaining() > 0) {
      const std::size_t start = in_.Position();
      if (start >= kNoList) Fail("a day list starts " + At(start) + ", beyond any table entry");
      std::uint8_t count = 0;
      std::uint8_t check = 0;
      if (!in_.ReadU8(count) || !in_.ReadU8(check)) {
        Fail("the day list " + At(start) + " ends inside its count");
      }
      if (check != CheckByte(&count, 1)) {
        Fail("the check byte " + At(start + 1) + " does not match its count");
      }
      if (count == 0) Fail("the day list " + At(start) + " counts no switch words");
      const std::size_t following = in_.Remaining();
      auto tooShort = [&] {
        Fail("the day list " + At(start) + " holds " + Count(count, "switch word", "switch words") +
             " (" + Count(3u * count, "byte", "bytes") + "), but only " +
             Count(following, "byte follows", "bytes follow") + " its count");
      };
      if (following < 3u * count) tooShort();
      TDayList list;
      list.Offset = static_cast<std::uint16_t>(start);
      for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = in_.Position();
        std::uint16_t word = 0;
        std::uint8_t wordCheck = 0;
        if (!in_.ReadU16(word) || !in_.ReadU8(wordCheck)) tooShort();
        if (wordCheck != CheckByteOf(word)) {
          Fail("the check byte " + At(at + 2) + " does not match its switch word");
        }
        if ((word & kTimeMask) >= kStepsPerDay) {
          Fail("the switch word " + At(at) + " has time step " + std::to_string(word & kTimeMask) +
               ", past the end of the day (5759)");
        }
        list.Words.push_back(word);
      }
      lists.push_back(std::move(list));
    }
  }

  void AssignDays(const std::array<std::uint16_t, kDaysInPlan>& table,
                  std::vector<TDayList>& lists) {
    for (std::size_t day = 0; day < kDaysInPlan; ++day) {
      const std::uint16_t entry = table[day];
      if (entry == kNoList) continue;
      const auto list = std::lower_bound(
          lists.begin(), lists.end(), entry,
          [](const TDayList& l, std::uint16_t offset) { return l.Offset < offset; });
      if (list == lists.end() || list->Offset != entry) {
        Fail("the day table entry of day " + std::to_string(day) + " (" +
             At(TableEntryOffset(day)) + ") points to offset " + std::to_string(entry) +
             ", where no day list starts");
      }
      list->Days.push_back(static_cast<std::uint16_t>(day));
    }
    for (const TDayList& list : lists) {
      if (list.Days.empty()) Fail("the day list " + At(list.Offset) + " is used by no day");
    }
  }

  std::size_t TableEntryOffset(std::size_t day) const { return tableOffset_ + 2 * day; }

  std::span<const std::uint8_t> bytes_;  // read through in_ alone
  ByteReader in_;
  const std::string& name_;
  std::size_t tableOffset_ = 0;  // the header's length, where the day table starts
};

}  // namespace

TPlanFileContents DecodePlanFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  return PlanDecoder(bytes, name).Decode();
}

TPlanFileContents ReadPlanFile(const std::string& path) {
  // No more than the largest valid file is ever read: a larger one is
  // refused by its size before reading, and a pipe after one byte too many.
  InputFile file(path);
  auto tooLong = [&path](const std::string& what) {
    return PlanFileError("Invalid timer plan file \"" + FullPath(path) + "\": " + what);
  };
  if (file.IsRegular() && file.Size() > kLargestPlanFile) throw tooLong(TooLong(file.Size()));
  std::vector<std::uint8_t> bytes(kLargestPlanFile + 1);
  bytes.resize(file.Read(bytes));
  if (bytes.size() > kLargestPlanFile) {
    throw tooLong("it is longer than " + std::to_string(kLargestPlanFile) +
                  " bytes, the largest a timer plan file can be");
  }
  return DecodePlanFile(bytes, FullPath(path));
}

}  // namespace l5

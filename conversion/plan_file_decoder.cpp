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
      : bytes_(bytes), in_(bytes), name_(name) {}

  TPlanFileContents Decode() {
    if (bytes_.size() > kLargestPlanFile) Fail(TooLong(bytes_.size()));
    TPlanFileContents contents;
    contents.FlashPath = ParsePlanHeader(bytes_, name_);
    const std::size_t headerLength = CheckHeader();
    ReadTable(headerLength, contents.Table);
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

  bool Checked(std::size_t offset, std::size_t count) const {
    return CheckByte(bytes_.data() + offset, count) == bytes_[offset + count];
  }

  std::size_t CheckHeader() {
    std::uint16_t length = 0;
    in_.ReadU16(length);
    if (!Checked(0, 2)) Fail("the check byte " + At(2) + " does not match the header length");
    const std::size_t expected = 4 + bytes_[3];
    if (length != expected) {
      Fail("the header length " + At(0) + " is " + std::to_string(length) + ", but a path of " +
           std::to_string(bytes_[3]) + " bytes makes it " + std::to_string(expected));
    }
    return length;
  }

  void ReadTable(std::size_t offset, std::array<std::uint16_t, kDaysInPlan>& table) {
    if (!in_.Seek(offset) || in_.Remaining() < kDayTableSize) {
      Fail("the day table " + At(offset) + " runs past the end of the file (" +
           std::to_string(bytes_.size()) + " bytes)");
    }
    for (std::uint16_t& entry : table) in_.ReadU16(entry);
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
      if (!Checked(start, 1)) Fail("the check byte " + At(start + 1) + " does not match its count");
      if (count == 0) Fail("the day list " + At(start) + " counts no switch words");
      if (in_.Remaining() < 3u * count) {
        Fail("the day list " + At(start) + " holds " + Count(count, "switch word", "switch words") +
             " (" + Count(3u * count, "byte", "bytes") + "), but only " +
             Count(in_.Remaining(), "byte follows", "bytes follow") + " its count");
      }
      TDayList list;
      list.Offset = static_cast<std::uint16_t>(start);
      for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = in_.Position();
        std::uint16_t word = 0;
        in_.ReadU16(word);
        in_.Skip(1);
        if (!Checked(at, 2)) {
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

  std::size_t TableEntryOffset(std::size_t day) const { return 4 + bytes_[3] + 2 * day; }

  std::span<const std::uint8_t> bytes_;
  ByteReader in_;
  const std::string& name_;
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

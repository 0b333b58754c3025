#include "conversion/flash_file.h"

#include "conversion/byte_io.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace l5 {
namespace {

constexpr std::size_t kHeaderSize = 5;  // E and N

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

class FlashParser {
 public:
  FlashParser(std::span<const std::uint8_t> bytes, const std::string& name)
      : in_(bytes), name_(name) {}

  void Parse(TYearPlan& plan, TStateCodes& stateCodes) {
    if (in_.Size() < kHeaderSize) {
      Fail("it is " + Bytes(in_.Size()) + " long, too short for its header (5 bytes)");
    }
    TStateCodes codes = ReadStateTable();
    const std::uint32_t eventList = ReadEventListOffset();
    TYearPlan parsed;
    ReadEvents(eventList, codes, parsed);
    plan = std::move(parsed);
    stateCodes = std::move(codes);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FlashFileError("Invalid flash file \"" + name_ + "\": " + what);
  }

  static std::string Count(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  }
  static std::string Bytes(std::uint64_t count) { return Count(count, "byte", "bytes"); }

  std::string PastEnd() const { return "its end (" + Bytes(in_.Size()) + ")"; }

  TStateCodes ReadStateTable() {
    std::uint8_t count = 0;
    in_.Seek(4);
    in_.ReadU8(count);
    TStateCodes codes(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = in_.Position();
      std::uint8_t skipped = 0;
      if (!in_.ReadU8(codes[i]) || !in_.ReadU8(skipped)) {
        Fail("state entry " + std::to_string(i) + " of " + std::to_string(count) + " at offset " +
             std::to_string(at) + " lies past " + PastEnd());
      }
      if (!in_.Skip(skipped)) {
        Fail("state entry " + std::to_string(i) + " at offset " + std::to_string(at) + " holds " +
             Bytes(skipped) + " that run past " + PastEnd());
      }
    }
    return codes;
  }

  std::uint32_t ReadEventListOffset() {
    std::uint32_t offset = 0;
    in_.Seek(0);
    in_.ReadU32(offset);
    if (!in_.Seek(offset) || in_.Remaining() < 4) {
      Fail("the event list at offset " + std::to_string(offset) + " lies past " + PastEnd());
    }
    return offset;
  }

  void ReadEvents(std::uint32_t eventList, const TStateCodes& codes, TYearPlan& plan) {
    std::uint32_t raw = 0;
    in_.Seek(eventList);
    in_.ReadU32(raw);
    const auto count = static_cast<std::int32_t>(raw);
    if (count <= 0) return;
    // Check the whole list against the file before any work is done for it,
    // so that a huge count fails at once and allocates nothing.
    const std::uint64_t needed = std::uint64_t{4} * static_cast<std::uint32_t>(count);
    if (needed > in_.Remaining()) {
      Fail("the event list at offset " + std::to_string(eventList) + " holds " +
           std::to_string(count) + " events (" + Bytes(needed) + "), but only " +
           Bytes(in_.Remaining()) + " follow its count");
    }
    // First pass: check every event and count the points of each day, so that
    // each day's list is allocated once; second pass: fill the lists.
    const std::size_t first = in_.Position();
    std::array<std::size_t, kDaysInPlan> perDay{};
    for (std::int32_t i = 0; i < count; ++i) {
      std::uint32_t value = 0;
      in_.ReadU32(value);
      const std::uint32_t day = (value & 0xFFFFFF) / kTicksPerDay;
      if (day >= kDaysInPlan || (value >> 24) >= codes.size()) RefuseEvent(i, count, value, codes);
      ++perDay[day];
    }
    for (std::size_t day = 0; day < kDaysInPlan; ++day) plan.Days[day].Points.reserve(perDay[day]);
    in_.Seek(first);
    for (std::int32_t i = 0; i < count; ++i) {
      std::uint32_t value = 0;
      in_.ReadU32(value);
      const std::uint32_t moment = value & 0xFFFFFF;
      plan.Days[moment / kTicksPerDay].Points.push_back(
          TSwitchPoint{static_cast<std::uint16_t>(moment % kTicksPerDay),
                       static_cast<std::uint8_t>(codes[value >> 24] & 0x7F), 0});
    }
  }

  [[noreturn]] void RefuseEvent(std::int32_t index, std::int32_t count, std::uint32_t value,
                                const TStateCodes& codes) const {
    const std::size_t at = in_.Position() - 4;
    const std::uint32_t day = (value & 0xFFFFFF) / kTicksPerDay;
    const std::string event = "event " + std::to_string(index + 1) + " of " +
                              std::to_string(count) + " (" + Hex(value) + " at offset " +
                              std::to_string(at) + ")";
    if (day >= kDaysInPlan) {
      Fail(event + " falls on day " + std::to_string(day) + ", but a plan has days 0 to 365");
    }
    Fail(event + " names state entry " + std::to_string(value >> 24) +
         ", but the state table has " + Count(codes.size(), "entry", "entries"));
  }

  ByteReader in_;
  const std::string& name_;
};

}  // namespace

void ParseFlashFile(std::span<const std::uint8_t> bytes, const std::string& name,
                    TYearPlan& plan, TStateCodes& stateCodes) {
  FlashParser(bytes, name).Parse(plan, stateCodes);
}

void ReadFlashFile(const std::string& path, TYearPlan& plan, TStateCodes& stateCodes) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  ParseFlashFile(bytes, FullPath(path), plan, stateCodes);
}

void ReadFlashFile(const std::string& path) { ReadFlashFile(path, YearPlan, StateCodes); }

std::uint32_t FlashEvent(std::size_t day, std::uint16_t time, std::uint8_t stateIndex) {
  return static_cast<std::uint32_t>(stateIndex) << 24 |
         static_cast<std::uint32_t>(day * kTicksPerDay + time);
}

TFlashFile FlashFileFromPlan(const TYearPlan& plan) {
  TFlashFile file;
  std::array<int, 256> indexOf;
  indexOf.fill(-1);
  for (std::size_t day = 0; day < kDaysInPlan; ++day) {
    for (const TSwitchPoint& point : plan.Days[day].Points) {
      if (point.Time >= kTicksPerDay) {
        throw SaveRefusedError("Cannot write the flash file: day " + std::to_string(day) +
                               " has a switch point at tick " + std::to_string(point.Time) +
                               ", past the end of the day (43199)");
      }
      if (point.State > 0x7F) {
        throw SaveRefusedError("Cannot write the flash file: day " + std::to_string(day) +
                               " has state code " + std::to_string(point.State) +
                               ", but a flash file keeps only codes 0 to 127");
      }
      int& index = indexOf[point.State];
      if (index < 0) {
        index = static_cast<int>(file.States.size());
        file.States.push_back(TFlashStateEntry{point.State, {}});
      }
      file.Events.push_back(FlashEvent(day, point.Time, static_cast<std::uint8_t>(index)));
    }
  }
  return file;
}

std::vector<std::uint8_t> EncodeFlashFile(const TFlashFile& file) {
  if (file.States.size() > 255) throw std::length_error("a flash file holds at most 255 states");
  std::vector<std::uint8_t> out;
  PutU32(out, 0);  // E, filled in once known
  out.push_back(static_cast<std::uint8_t>(file.States.size()));
  for (const TFlashStateEntry& state : file.States) {
    if (state.Skipped.size() > 255) throw std::length_error("a state entry holds at most 255 bytes");
    out.push_back(state.Code);
    out.push_back(static_cast<std::uint8_t>(state.Skipped.size()));
    out.insert(out.end(), state.Skipped.begin(), state.Skipped.end());
  }
  out.insert(out.end(), file.Gap.begin(), file.Gap.end());
  const auto eventList = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(eventList >> (8 * i));
  PutU32(out, static_cast<std::uint32_t>(file.Events.size()));
  for (const std::uint32_t event : file.Events) PutU32(out, event);
  return out;
}

void WriteFlashFile(const std::string& path, const TYearPlan& plan) {
  WriteFileAtomically(path, EncodeFlashFile(FlashFileFromPlan(plan)));
}

}  // namespace l5

// Reading a whole timer plan file back, with every check byte, count and
// offset verified, for inspection of what the device will load.
#pragma once

#include "conversion/year_plan.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace l5 {

struct TDayList {
  std::uint16_t Offset = 0;           ///< where the list starts in the file
  std::vector<std::uint16_t> Words;   ///< its switch words, in order
  std::vector<std::uint16_t> Days;    ///< the days that use it, ascending
};

struct TPlanFileContents {
  std::string FlashPath;                            ///< decoded to UTF-8
  std::array<std::uint16_t, kDaysInPlan> Table{};   ///< the day table as stored
  std::vector<TDayList> Lists;                      ///< in file order
};

/// Decodes and checks a whole timer plan file. Throws PlanFileError
/// ("Invalid timer plan file "NAME": ... at offset N ...") at the first
/// thing that is wrong: a check byte, a header length, a count of zero, a
/// switch word past the end of the day, a table entry that is neither 0xFFFF
/// nor the start of a list, a list no day uses, bytes past the last list, or
/// more bytes than the largest timer plan file has (kLargestPlanFile).
TPlanFileContents DecodePlanFile(std::span<const std::uint8_t> bytes, const std::string& name);

/// Reads and decodes the file at `path`; FileOpenError when it cannot be
/// read. A file larger than kLargestPlanFile is refused before it is read.
TPlanFileContents ReadPlanFile(const std::string& path);

}  // namespace l5

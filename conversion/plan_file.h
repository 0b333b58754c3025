// The timer plan file (.l5s): what the device loads.
//
/// Layout (all multi-byte values little-endian):
///
///   offset   size     field
///   0        2        H: header length, 4 + P; also the offset of the day table
///   2        1        check byte of bytes 0 and 1
///   3        1        P: length of the flash file path
///   4        P        the flash file path in Windows-1251, no terminator
///   H        732      day table: 366 x 16-bit, one per day 0 to 365:
///                       0xFFFF for a day without points, else the absolute
///                       offset of the day list (identical days share one)
///   H+732    ...      day lists, back to back, one per distinct non-empty
///                     day, in order of the first day that has it; each:
///                       1 byte K, 1 check byte of K,
///                       K x (2-byte switch word, 1 check byte of the word)
///
/// A check byte is 0xFF - (sum of the guarded bytes mod 256): the guarded
/// bytes and their check byte sum to 0xFF. Nothing follows the last list.
#pragma once

#include "conversion/year_plan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace l5 {

inline constexpr std::size_t kDayTableSize = 2 * kDaysInPlan;
inline constexpr std::uint16_t kNoList = 0xFFFF;

/// The most switch points a day holds (its count is one byte).
inline constexpr std::size_t kMaxPointsPerDay = 255;

/// The largest timer plan file: a day list starts below kNoList (its offset
/// must fit the table and differ from the empty marker), and the last one
/// holds at most 255 switch words after its count and check byte. A larger
/// file cannot be valid, whatever its header and table.
inline constexpr std::size_t kLargestPlanFile = (kNoList - 1) + 2 + 3 * kMaxPointsPerDay;

/// The longest flash file path the header records, in bytes of code page
/// 1251 (its length is one byte). The plan editor library takes and hands
/// back no longer a path, and every front end that lets a user pick one
/// refuses a longer one before it goes anywhere.
inline constexpr std::size_t kMaxFlashPathBytes = 255;

/// Why a flash file path cannot be recorded.
struct FlashPathProblem {
  /// A character code page 1251 has no byte for (U+FFFD for text that is not
  /// UTF-8), or 0 when every character has one.
  char32_t unmappable = 0;
  /// The path's length in 1251 when that is more than kMaxFlashPathBytes.
  std::size_t bytes = 0;
};

/// The flash file path as a timer plan file's header and the plan editor
/// library take it: 1251 bytes, at most kMaxFlashPathBytes of them. Returns
/// nothing when the path cannot be that, and fills `problem` with why; each
/// front end words the refusal in its own user's language.
std::optional<std::string> FlashPathBytes(std::string_view utf8Path,
                                          FlashPathProblem* problem = nullptr);

/// The check byte of `count` bytes.
std::uint8_t CheckByte(const std::uint8_t* bytes, std::size_t count);

/// Appends `count` bytes and then their check byte to `file`.
void WriteChecked(std::vector<std::uint8_t>& file, const std::uint8_t* bytes, std::size_t count);

/// The timer plan file for `plan` (already folded by FoldDays), with
/// `flashPath` in its header as Windows-1251. Throws
/// SaveRefusedError when the file cannot represent the plan: a path longer
/// than 255 bytes or with a character 1251 lacks, a day of more than 255
/// points, or a day list that would start at offset 0xFFFF or beyond.
std::vector<std::uint8_t> EncodePlanFile(const TYearPlan& plan, const std::string& flashPath);

/// Encodes the file in memory, then puts it at `destPath` all at once (see
/// WriteFileAtomically): a refused or failed write leaves no file behind and
/// an existing file as it was.
void WritePlanFile(const std::string& destPath, const std::string& flashPath,
                   const TYearPlan& plan);

/// The same, for the program's YearPlan.
void WritePlanFile(const std::string& destPath, const std::string& flashPath);

/// The flash file path in a timer plan file's header, decoded from 1251.
/// Nothing past the path is looked at. Throws FileOpenError, or
/// PlanFileError when the file is too short to hold its header.
std::string ReadPlanHeader(const std::string& planPath);

/// The same, on bytes in memory; `name` is the file name messages carry.
std::string ParsePlanHeader(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace l5

// The flash file: the year schedule the plan editor library writes.
//
/// Layout (all multi-byte values little-endian):
///
///   offset  size    field
///   0       4       E: absolute offset of the event list
///   4       1       N: number of state entries
///   5       ...     N state entries, back to back, each:
///                     1 byte state code, 1 byte L, L bytes the reader skips
///   ...     ...     (anything up to E is ignored)
///   E       4       M: number of events, signed; zero or less means none
///   E+4     4 x M   events, each an unsigned 32-bit value:
///                     bits 0-23  moment in 2-second ticks from the start of
///                                day 0: day = v / 43200, time = v % 43200
///                     bits 24-31 index into the state table
///
/// Only the head (E, N and the state table), M and the M events are read:
/// the bytes between the table and E and those after the last event are
/// never touched, whatever their size. Points are appended to their day in
/// file order, so a day may hold unsorted or duplicate times.
#pragma once

#include "conversion/year_plan.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace l5 {

/// Reads the flash file at `path` into `plan` and `stateCodes`. Both are
/// replaced only when the whole file reads well; on any error they stay as
/// they were. Throws FileOpenError when the file cannot be read or is not a
/// regular file, and FlashFileError ("Invalid flash file "PATH": ...") when
/// its offsets, counts or events do not fit the file or the year, or M is
/// more than a plan can hold (366 days of 255 switch points). Memory use is
/// bounded by that, not by the size of the file.
void ReadFlashFile(const std::string& path, TYearPlan& plan, TStateCodes& stateCodes);

/// The same, into the program's YearPlan and StateCodes.
void ReadFlashFile(const std::string& path);

/// Parses flash file bytes already in memory; `name` is the file name that
/// error messages carry.
void ParseFlashFile(std::span<const std::uint8_t> bytes, const std::string& name,
                    TYearPlan& plan, TStateCodes& stateCodes);

/// One state entry as it stands in the file.
struct TFlashStateEntry {
  std::uint8_t Code = 0;
  std::vector<std::uint8_t> Skipped;  ///< the L bytes the reader passes over
};

/// A flash file's content, field by field, for writing.
struct TFlashFile {
  std::vector<TFlashStateEntry> States;
  std::vector<std::uint8_t> Gap;  ///< bytes between the state table and E
  std::vector<std::uint32_t> Events;
};

/// Packs one event value.
std::uint32_t FlashEvent(std::size_t day, std::uint16_t time, std::uint8_t stateIndex);

/// A flash file that reads back as `plan`: one state entry per distinct
/// state code, in order of first use, and the events day by day in list order.
/// Throws SaveRefusedError when a point's time is 43200 ticks or more or its
/// state code does not fit the 7 bits a flash file keeps.
TFlashFile FlashFileFromPlan(const TYearPlan& plan);

/// The bytes of a flash file, exactly as laid out above.
std::vector<std::uint8_t> EncodeFlashFile(const TFlashFile& file);

/// Writes `plan` as a flash file (see FlashFileFromPlan) at `path`, replacing
/// it only once every byte is on disk.
void WriteFlashFile(const std::string& path, const TYearPlan& plan);

}  // namespace l5

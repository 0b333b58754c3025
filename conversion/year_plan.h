// The in-memory year plan: what a flash file says the timer does on each day.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace l5 {

/// The flash file counts time in ticks of 2 seconds; a day has this many.
inline constexpr std::uint32_t kTicksPerDay = 43200;

/// Days in a year plan. Index 365 exists in every year, leap or not.
inline constexpr std::size_t kDaysInPlan = 366;

/// One switch point of a day.
struct TSwitchPoint {
  std::uint16_t Time = 0;   ///< time of day in 2-second ticks, 0 to 43199
  std::uint8_t State = 0;   ///< state code, only its low 7 bits (0 to 127)
  std::uint16_t Code = 0;   ///< switch word; 0 until FoldDays fills it

  friend bool operator==(const TSwitchPoint&, const TSwitchPoint&) = default;
};

/// One day: its switch points in the order their events stand in the flash
/// file. They are never sorted; the order is part of the day's identity.
struct TDayPlan {
  std::uint16_t SameAs = 0;  ///< first day with an equal list; set by FoldDays
  std::vector<TSwitchPoint> Points;
};

struct TYearPlan {
  std::array<TDayPlan, kDaysInPlan> Days;
};

/// The flash file's state table: one state code per entry, in file order.
using TStateCodes = std::vector<std::uint8_t>;

/// The program's one year plan and state table. Every conversion overwrites
/// both; nothing of an earlier conversion survives into the next.
extern TYearPlan YearPlan;
extern TStateCodes StateCodes;

}  // namespace l5

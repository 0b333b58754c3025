// The switch word: how the timer plan file carries one switch point.
//
/// 16 bits:
///   bits 0-12  time of day in 15-second steps, 0 to 5759
///   bits 13-15 channels 1 to 3 on, as the state code sets them (channels.h)
#pragma once

#include "conversion/channels.h"

#include <cstdint>

namespace l5 {

inline constexpr std::uint16_t kStepsPerDay = 5760;
inline constexpr std::uint16_t kTimeMask = 0x1FFF;

/// The switch word of a point at `time` (2-second ticks) with state `state`.
constexpr std::uint16_t SwitchWord(std::uint16_t time, std::uint8_t state) {
  // Ticks to seconds, then truncated to whole 15-second steps.
  auto word = static_cast<std::uint16_t>(static_cast<unsigned>(time) * 2u / 15u);
  for (int channel = 0; channel < kChannels; ++channel) {
    if (ChannelOn(state, channel)) word |= static_cast<std::uint16_t>(0x2000u << channel);
  }
  return word;
}

/// Seconds since midnight that a switch word stands for.
constexpr unsigned WordSeconds(std::uint16_t word) { return (word & kTimeMask) * 15u; }

/// Whether a switch word turns channel `channel` (0, 1 or 2) on.
constexpr bool WordChannelOn(std::uint16_t word, int channel) {
  return (word >> (13 + channel) & 1u) != 0;
}

}  // namespace l5

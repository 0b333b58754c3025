// The switch word: how the timer plan file carries one switch point.
//
/// 16 bits:
///   bits 0-12  time of day in 15-second steps, 0 to 5759
///   bit  13    channel 1 on: the lowest base-5 digit of the state code is not 0
///   bit  14    channel 2 on: the middle base-5 digit is not 0
///   bit  15    channel 3 on: the highest base-5 digit is not 0
///
/// A state code is read as three base-5 digits, one per channel; the word
/// keeps only whether each digit is zero. Codes 125 to 127 have a fourth
/// digit, which is lost.
#pragma once

#include <cstdint>

namespace l5 {

inline constexpr std::uint16_t kStepsPerDay = 5760;
inline constexpr std::uint16_t kTimeMask = 0x1FFF;
inline constexpr int kChannels = 3;

/// The switch word of a point at `time` (2-second ticks) with state `state`.
constexpr std::uint16_t SwitchWord(std::uint16_t time, std::uint8_t state) {
  // Ticks to seconds, then truncated to whole 15-second steps.
  auto word = static_cast<std::uint16_t>(static_cast<unsigned>(time) * 2u / 15u);
  for (int channel = 0, digits = state; channel < kChannels; ++channel, digits /= 5) {
    if (digits % 5 != 0) word |= static_cast<std::uint16_t>(0x2000u << channel);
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

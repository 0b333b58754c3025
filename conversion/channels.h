// The three channels of the timer and how a state code sets them.
//
/// A state code is read as a number of base-5 digits, one per channel,
/// channel 1 lowest: a channel is on while its digit is not 0. Codes from 125
/// on have a fourth digit, which no channel reads. A plan made here writes
/// digit 1 for on and 0 for off.
#pragma once

#include <array>
#include <cstdint>

namespace l5 {

inline constexpr int kChannels = 3;

/// Whether `state` turns channel `channel` (0, 1 or 2) on.
constexpr bool ChannelOn(unsigned state, int channel) {
  for (int i = 0; i < channel; ++i) state /= 5;
  return state % 5 != 0;
}

/// The state code that turns on exactly the channels marked in `on`.
constexpr std::uint8_t StateCode(const std::array<bool, kChannels>& on) {
  unsigned code = 0;
  for (int channel = kChannels - 1; channel >= 0; --channel) {
    code = code * 5 + (on[static_cast<std::size_t>(channel)] ? 1u : 0u);
  }
  return static_cast<std::uint8_t>(code);
}

}  // namespace l5

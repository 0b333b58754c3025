// The picture as PNG through the system's own codec (WIC), as the Linux
// editor writes it through Qt's.
#pragma once

#include <cstdint>
#include <vector>

namespace l5::stand_in {

/// `pixels` (0x00RRGGBB, top row first, `width` by `height`) as a PNG file's
/// bytes. Throws std::runtime_error, in Russian, when the codec fails.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& pixels, int width,
                                    int height);

}  // namespace l5::stand_in

// XPM pictures (the C arrays of pictures/*.xpm) turned into pixels.
// Only what those pictures use: one or more characters a pixel, colours
// given as "c #RRGGBB" or "c None" (transparent).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace l5 {

/// One pixel as 0xAARRGGBB; alpha is 0 (transparent) or 255.
using Rgba = std::uint32_t;

inline constexpr Rgba MakeRgba(int r, int g, int b, int a = 255) {
  return (static_cast<Rgba>(a) << 24) | (static_cast<Rgba>(r) << 16) | (static_cast<Rgba>(g) << 8) |
         static_cast<Rgba>(b);
}
inline constexpr int Red(Rgba p) { return (p >> 16) & 0xFF; }
inline constexpr int Green(Rgba p) { return (p >> 8) & 0xFF; }
inline constexpr int Blue(Rgba p) { return p & 0xFF; }
inline constexpr int Alpha(Rgba p) { return (p >> 24) & 0xFF; }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  ///< row by row, top row first

  Rgba At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

class XpmError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Decodes the strings of an XPM array: values line, colour lines, pixel
/// rows. `count` is the number of strings. Throws XpmError when they do not
/// make a picture of the kind described above.
Picture DecodeXpm(const char* const* lines, std::size_t count);

template <std::size_t N>
Picture DecodeXpm(const char* const (&lines)[N]) {
  return DecodeXpm(lines, N);
}

/// A greyed copy: the shape kept, each colour turned into a light grey of
/// its brightness, so that the picture reads as unavailable.
Picture Greyed(const Picture& picture);

}  // namespace l5

#include "pictures/xpm.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace l5 {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the "c" (colour display) key of one colour line.
Rgba ParseColour(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string key;
  std::string value;
  while (words >> key) {
    if (!(words >> value)) break;
    if (key != "c") continue;
    if (value == "None" || value == "none") return 0;
    if (value.size() == 7 && value[0] == '#') {
      int channels[3];
      for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(value[1 + 2 * i]);
        const int low = HexDigit(value[2 + 2 * i]);
        if (high < 0 || low < 0) throw XpmError("XPM colour \"" + value + "\" is not #RRGGBB");
        channels[i] = high * 16 + low;
      }
      return MakeRgba(channels[0], channels[1], channels[2]);
    }
    throw XpmError("XPM colour \"" + value + "\" is neither #RRGGBB nor None");
  }
  throw XpmError("XPM colour line \"" + std::string(line) + "\" has no colour");
}

}  // namespace

Picture DecodeXpm(const char* const* lines, std::size_t count) {
  if (count == 0 || lines[0] == nullptr) throw XpmError("XPM without a values line");
  std::istringstream values(lines[0]);
  int width = 0;
  int height = 0;
  int colours = 0;
  int perPixel = 0;
  if (!(values >> width >> height >> colours >> perPixel) || width <= 0 || height <= 0 ||
      colours <= 0 || perPixel <= 0 || width > 4096 || height > 4096) {
    throw XpmError("XPM values line \"" + std::string(lines[0]) + "\" is not valid");
  }
  const std::size_t cpp = static_cast<std::size_t>(perPixel);
  if (count < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height)) {
    throw XpmError("XPM has fewer lines than its values line announces");
  }

  std::map<std::string, Rgba, std::less<>> palette;
  for (int i = 0; i < colours; ++i) {
    const std::string_view line = lines[1 + i] ? lines[1 + i] : "";
    if (line.size() < cpp) throw XpmError("XPM colour line is shorter than its key");
    palette[std::string(line.substr(0, cpp))] = ParseColour(line.substr(cpp));
  }

  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::string_view row = lines[1 + colours + y] ? lines[1 + colours + y] : "";
    if (row.size() != cpp * width) {
      throw XpmError("XPM row " + std::to_string(y) + " is not " + std::to_string(width) +
                     " pixels wide");
    }
    for (int x = 0; x < width; ++x) {
      const auto found = palette.find(row.substr(x * cpp, cpp));
      if (found == palette.end()) {
        throw XpmError("XPM row " + std::to_string(y) + " uses a colour it does not define");
      }
      picture.pixels.push_back(found->second);
    }
  }
  return picture;
}

Picture Greyed(const Picture& picture) {
  Picture grey = picture;
  for (Rgba& pixel : grey.pixels) {
    // The weights of Qt's qGray, so both windows grey alike.
    const int brightness = (Red(pixel) * 11 + Green(pixel) * 16 + Blue(pixel) * 5) / 32;
    const int tone = 128 + brightness / 2;
    pixel = MakeRgba(tone, tone, tone, Alpha(pixel));
  }
  return grey;
}

}  // namespace l5

// The toolkit-free XPM decoder that gives the native window the toolbar
// pictures the Qt window draws.
#include "pictures/xpm.h"

#include "pictures/open.xpm"
#include "pictures/save.xpm"

#include <gtest/gtest.h>

#include <vector>

namespace l5 {
namespace {

TEST(Xpm, DecodesTheToolbarPictures) {
  const Picture open = DecodeXpm(open_xpm);
  ASSERT_EQ(open.width, 16);
  ASSERT_EQ(open.height, 16);
  EXPECT_EQ(open.At(0, 0), MakeRgba(255, 255, 0)) << "y";
  EXPECT_EQ(Alpha(open.At(1, 0)), 0) << ". is None";
  EXPECT_EQ(open.At(3, 3), MakeRgba(0, 0, 0)) << "k";
  EXPECT_EQ(open.At(12, 7), MakeRgba(0x80, 0x80, 0x80)) << "g";
  EXPECT_EQ(open.At(4, 4), MakeRgba(255, 255, 255)) << "w";

  const Picture save = DecodeXpm(save_xpm);
  EXPECT_EQ(save.At(10, 1), MakeRgba(255, 0, 0));
  EXPECT_EQ(save.At(9, 8), MakeRgba(0, 0, 255));
}

TEST(Xpm, GreyedKeepsTheShapeAndFadesTheColours) {
  const Picture open = DecodeXpm(open_xpm);
  const Picture grey = Greyed(open);
  ASSERT_EQ(grey.pixels.size(), open.pixels.size());
  for (std::size_t i = 0; i < open.pixels.size(); ++i) {
    EXPECT_EQ(Alpha(grey.pixels[i]), Alpha(open.pixels[i]));
    EXPECT_EQ(Red(grey.pixels[i]), Green(grey.pixels[i]));
    EXPECT_EQ(Green(grey.pixels[i]), Blue(grey.pixels[i]));
  }
  // Yellow is bright (qGray 215), black the darkest grey of the copy.
  EXPECT_EQ(grey.At(0, 0), MakeRgba(235, 235, 235));
  EXPECT_EQ(grey.At(3, 3), MakeRgba(128, 128, 128));
}

TEST(Xpm, TwoCharactersAPixel) {
  const char* const xpm[] = {"2 1 2 2", "aa c #010203", "b. c None", "aab."};
  const Picture picture = DecodeXpm(xpm);
  EXPECT_EQ(picture.At(0, 0), MakeRgba(1, 2, 3));
  EXPECT_EQ(Alpha(picture.At(1, 0)), 0);
}

TEST(Xpm, RefusesWhatIsNotAPicture) {
  const std::vector<std::vector<const char*>> broken = {
      {"x y 1 1"},                        // values that are not numbers
      {"0 1 1 1", "a c #000000", ""},     // no width
      {"2 2 1 1", "a c #000000", "aa"},   // a row missing
      {"2 1 1 1", "a c #000000", "aaa"},  // a row too wide
      {"2 1 1 1", "a c #000000", "ab"},   // a colour not defined
      {"1 1 1 1", "a c red", "a"},        // a colour by name
      {"1 1 1 1", "a c #12345G", "a"},    // not hexadecimal
      {"1 1 1 1", "a s symbol", "a"},     // no colour key
  };
  for (const auto& lines : broken) {
    EXPECT_THROW(DecodeXpm(lines.data(), lines.size()), XpmError) << lines[0];
  }
}

}  // namespace
}  // namespace l5

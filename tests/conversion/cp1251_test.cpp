#include "conversion/cp1251.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

TEST(Cp1251, EveryByteDecodesAndEncodesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string text = Cp1251ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1251(text), all);
}

TEST(Cp1251, MapsTheCyrillicAndPunctuationOfTheCodePage) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xC0\xDF\xE0\xFF", "АЯая"},   {"\xA8\xB8", "Ёё"},      {"\xB9", "№"},
      {"\x88", "€"},                  {"\x80\x90", "Ђђ"},      {"\xA5\xB4", "Ґґ"},
      {"\xAB\xBB\x96\x97", "«»–—"},    {"C:\\x", "C:\\x"},      {"\x98", "\u0098"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUtf8(c.bytes), c.text);
    EXPECT_EQ(Utf8ToCp1251(c.text), c.bytes);
  }
}

TEST(Cp1251, RefusesCharactersWithoutAByteAndBrokenUtf8) {
  const struct {
    std::string text;
    char32_t bad;
  } cases[] = {
      {"ü", 0xFC},          {"a✓b", 0x2713},         {"😀", 0x1F600},
      {"\xFF", 0xFFFD},     {"\xC3", 0xFFFD},        {"\xC0\xAF", 0xFFFD},  // overlong '/'
      {"\xED\xA0\x80", 0xFFFD},                       // a surrogate
      {"\xEF\xBF\xBD", 0xFFFD},                       // U+FFFD itself
  };
  for (const auto& c : cases) {
    char32_t bad = 0;
    EXPECT_EQ(Utf8ToCp1251(c.text, &bad), std::nullopt) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}

TEST(Cp1251, DescribesCharactersForMessages) {
  EXPECT_EQ(DescribeCharacter(0x2713), "\"✓\" (U+2713)");
  EXPECT_EQ(DescribeCharacter(0x1F600), "\"😀\" (U+1F600)");
  EXPECT_EQ(DescribeCharacter(0x0A), "(U+000A)");
  EXPECT_EQ(DescribeCharacter(0x85), "(U+0085)");
}

}  // namespace
}  // namespace l5

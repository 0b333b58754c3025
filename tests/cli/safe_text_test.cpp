// What SafeText lets through and what it writes as an escape.
#include "cli/safe_text.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

TEST(SafeText, EscapesControlsAndBytesThatAreNotUtf8) {
  const struct {
    std::string text;
    std::string safe;
  } cases[] = {
      {"", ""},
      {"C:\\plans\\x.bin", "C:\\plans\\x.bin"},  // the backslash stays
      {"a\\x1b", "a\\x1b"},                      // and so looks like an escape
      {"Лампы №5 café €", "Лампы №5 café €"},
      {"\U0001F4A1\U0010FFFF", "\U0001F4A1\U0010FFFF"},  // four bytes, up to the last
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},              // clear the screen
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},        // set the window title
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\t\n\r\x7f\x1f", "\\t\\n\\r\\x7f\\x1f"},
      {"\u0080\u0085\u009b\u009f\u00a0", "\\u0080\\u0085\\u009b\\u009f\u00a0"},  // C1; then NBSP
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc3", "\\xc3"},                             // cut short at the end
      {"\xc3(", "\\xc3("},                           // cut short by the next character
      {"\xe2\x82", "\\xe2\\x82"},                    // three-byte form cut after two
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong "/"
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong "/" in three bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\x80z", "\\x80z"},                           // a lone continuation byte
      {"\u009b31m", "\\u009b31m"},                   // C1 CSI, a command to some terminals
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeText(c.text), c.safe) << c.safe;
  }
}

}  // namespace
}  // namespace l5

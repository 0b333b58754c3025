#include "cli/safe_text.h"

#include <cstdint>
#include <cstdio>

namespace l5 {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte does not start one: no overlong forms, no surrogates,
// nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view text) {
  auto byte = [&text](std::size_t i) {
    return i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0};
  };
  auto continuation = [&byte](std::size_t i, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
    return byte(i) >= low && byte(i) <= high;
  };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const std::uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
    const std::uint8_t high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(1, low, high) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const std::uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
    const std::uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  out += text;
}

}  // namespace

std::string SafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    const std::size_t length = SequenceLength(text.substr(pos));
    if (length == 0) {
      AppendEscape(out, "\\x%02x", lead);
      pos += 1;
    } else if (lead == '\t') {
      out += "\\t";
      pos += 1;
    } else if (lead == '\n') {
      out += "\\n";
      pos += 1;
    } else if (lead == '\r') {
      out += "\\r";
      pos += 1;
    } else if (lead < 0x20 || lead == 0x7F) {
      AppendEscape(out, "\\x%02x", lead);
      pos += 1;
    } else if (lead == 0xC2 && static_cast<std::uint8_t>(text[pos + 1]) < 0xA0) {
      // U+0080 to U+009F: a terminal may take them as the start of a command.
      AppendEscape(out, "\\u%04x", static_cast<std::uint8_t>(text[pos + 1]));
      pos += 2;
    } else {
      out.append(text, pos, length);
      pos += length;
    }
  }
  return out;
}

std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

}  // namespace l5

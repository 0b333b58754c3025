#include "planning/text_folding.h"

namespace l5::planning {

bool DecodeUtf8(std::string_view text, std::u32string& codePoints) {
  codePoints.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0, least = 0;
    if (lead == 0) return false;
    if (lead < 0x80) {
      length = 1, value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (length > text.size() - i) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = value << 6 | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codePoints.push_back(value);
    i += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

FoldTable::FoldTable(const std::vector<Folding>& foldings) {
  for (const Folding& folding : foldings) folded_.emplace(folding.codePoint, folding.folded);
}

std::string FoldTable::Fold(std::string_view text) const {
  std::u32string codePoints;
  if (!DecodeUtf8(text, codePoints)) return {};
  std::string folded;
  bool space = false;
  auto add = [&](char c) {
    if (c == ' ') {
      space = !folded.empty();
      return;
    }
    if (space) folded += ' ';
    space = false;
    folded += c;
  };
  std::string one;
  for (const char32_t c : codePoints) {
    const auto found = folded_.find(c);
    if (found != folded_.end()) {
      for (const char byte : found->second) add(byte);
    } else {
      one.clear();
      AppendUtf8(one, c);
      for (const char byte : one) add(byte);
    }
  }
  return folded;
}

}  // namespace l5::planning

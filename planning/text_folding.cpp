#include "planning/text_folding.h"

#include "conversion/utf8.h"

namespace l5::planning {

bool DecodeUtf8(std::string_view text, std::u32string& codePoints) {
  codePoints.clear();
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> c = NextUtf8(text, pos);
    if (!c || *c == 0) return false;
    codePoints.push_back(*c);
  }
  return true;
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

// How the town search folds names (town_search.h) from a table of what each
// character folds to (places_data.h), for the builds without GLib: case,
// accents, hyphens and dots aside, as the places module folds with GLib.
#pragma once

#include "planning/places_data.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace l5::planning {

class FoldTable {
 public:
  explicit FoldTable(const std::vector<Folding>& foldings);

  /// `text` folded: each character replaced by what the table gives (itself
  /// where the table is silent), a run of separators made one space, none
  /// at either end. Nothing for text that is not UTF-8, or holds a NUL.
  std::string Fold(std::string_view text) const;

 private:
  std::unordered_map<char32_t, std::string> folded_;
};

/// The code points of UTF-8 `text` (conversion/utf8.h); false for anything
/// else, and for a NUL, which GLib's folding refuses too.
bool DecodeUtf8(std::string_view text, std::u32string& codePoints);

}  // namespace l5::planning

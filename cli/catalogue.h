// A compiled GNU gettext catalogue (.mo), read from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace l5 {

class Catalogue {
 public:
  /// The catalogue in `bytes` (either byte order), or nothing when they are
  /// not one: every offset and length is checked against the size, and each
  /// string must end with its NUL where its length says.
  static std::optional<Catalogue> Parse(std::span<const std::uint8_t> bytes);

  /// The translation of `msgid` (with `context`, when not empty): its plural
  /// forms, one for a message without plurals; nothing when the catalogue
  /// lacks it or holds an empty translation.
  const std::vector<std::string>* Find(std::string_view context, std::string_view msgid) const;

  /// The header entry's "Plural-Forms:" value, empty when it has none.
  const std::string& PluralForms() const { return pluralForms_; }

  std::size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  std::string pluralForms_;
};

}  // namespace l5

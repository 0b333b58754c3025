#include "cli/catalogue.h"

namespace l5 {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

// Splits "a\0b\0c" into its parts.
std::vector<std::string> Parts(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t end = text.find('\0');
    parts.emplace_back(text.substr(0, end));
    if (end == text.npos) return parts;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<Catalogue> Catalogue::Parse(std::span<const std::uint8_t> bytes) {
  bool swapped = false;
  // A 32-bit word at `at`, or nothing past the end.
  auto word = [&](std::size_t at) -> std::optional<std::uint32_t> {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    const std::uint8_t* b = bytes.data() + at;
    return swapped ? std::uint32_t{b[3]} | std::uint32_t{b[2]} << 8 | std::uint32_t{b[1]} << 16 |
                         std::uint32_t{b[0]} << 24
                   : std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                         std::uint32_t{b[3]} << 24;
  };
  const auto magic = word(0);
  if (!magic || (*magic != kMagic && *magic != kMagicSwapped)) return std::nullopt;
  swapped = *magic == kMagicSwapped;
  const auto revision = word(4), count = word(8), originals = word(12), translations = word(16);
  // Major revisions 0 and 1 share the tables read here.
  if (!revision || *revision >> 16 > 1 || !count || !originals || !translations) {
    return std::nullopt;
  }
  // Each entry of a table is 8 bytes: the table must lie inside the file.
  if (*count > bytes.size() / 8) return std::nullopt;
  // The string a table's entry `index` describes.
  auto string = [&](std::uint32_t table, std::uint32_t index) -> std::optional<std::string_view> {
    const std::size_t at = std::size_t{table} + std::size_t{index} * 8;
    const auto length = word(at), offset = word(at + 4);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length ||
        bytes[*offset + *length] != 0) {
      return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
  };
  Catalogue catalogue;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = string(*originals, i), translation = string(*translations, i);
    if (!original || !translation) return std::nullopt;
    // The key is the context and the singular; the plural follows a NUL.
    const std::string key(original->substr(0, original->find('\0')));
    if (key.empty()) {
      constexpr std::string_view kField = "Plural-Forms:";
      const std::size_t at = translation->find(kField);
      if (at != translation->npos) {
        std::string_view value = translation->substr(at + kField.size());
        value = value.substr(0, value.find('\n'));
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        catalogue.pluralForms_ = std::string(value);
      }
      continue;
    }
    catalogue.entries_[key] = Parts(*translation);
  }
  return catalogue;
}

const std::vector<std::string>* Catalogue::Find(std::string_view context,
                                                std::string_view msgid) const {
  std::string key;
  if (!context.empty()) key = std::string(context) + '\x04';
  key += msgid;
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.empty() || found->second.front().empty()) {
    return nullptr;
  }
  return &found->second;
}

}  // namespace l5

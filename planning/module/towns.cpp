// The towns of the places module: Debian's libgeonames read through GLib.
#include "conversion/byte_io.h"
#include "planning/module/module.h"

#include <geonames.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace l5::planning::places_module {
namespace {

// The Russian names: libgeonames looks them up through gettext, which
// follows the process's locale; reading the catalogue ourselves makes the
// search the same whatever the locale (and CI runs in the C locale).
constexpr const char* kRussianCatalogue = "/usr/share/locale/ru/LC_MESSAGES/geonames.mo";

// A GNU message catalogue: a header and two tables of (length, offset) pairs,
// one for the original texts and one for their translations. Its first word
// tells its byte order. Whatever does not fit in the file reads as nothing.
std::unordered_map<std::string, std::string> ReadCatalogue(const char* path) {
  std::ifstream stream(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(stream)),
                                       std::istreambuf_iterator<char>());
  std::unordered_map<std::string, std::string> texts;
  constexpr std::uint32_t kMagic = 0x950412de;
  auto magicIn = [&file](ByteOrder order) {
    ByteReader in(file, order);
    std::uint32_t magic = 0;
    return in.ReadU32(magic) && magic == kMagic;
  };
  const bool little = magicIn(ByteOrder::Little);
  if (!little && !magicIn(ByteOrder::Big)) return texts;
  ByteReader in(file, little ? ByteOrder::Little : ByteOrder::Big);
  // A header word past the end reads as 0: no texts, or a table at 0.
  auto word = [&in](std::uint64_t at) -> std::uint32_t {
    std::uint32_t value = 0;
    if (!in.Seek(at) || !in.ReadU32(value)) return 0;
    return value;
  };
  const std::uint32_t count = word(8), originals = word(12), translations = word(16);
  struct Entry {
    std::uint32_t length = 0, offset = 0;
  };
  // Entry `index` of a table, if all of it lies in the file.
  auto entry = [&in](std::uint32_t table, std::uint32_t index) -> std::optional<Entry> {
    Entry e;
    if (!in.Seek(table) || !in.Skip(std::uint64_t{index} * 8) || !in.ReadU32(e.length) ||
        !in.ReadU32(e.offset)) {
      return std::nullopt;
    }
    return e;
  };
  auto text = [&in](const std::optional<Entry>& e) -> std::string {
    std::span<const std::uint8_t> bytes;
    if (!e || !in.Seek(e->offset) || !in.ReadBytes(e->length, bytes)) return {};
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<Entry> original = entry(originals, i);
    if (!original) break;  // nor does any later one
    std::string key = text(original);
    if (!key.empty()) texts.emplace(std::move(key), text(entry(translations, i)));
  }
  return texts;
}

}  // namespace

std::string FoldedText(std::string_view text) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return {};
  gchar* lower = g_utf8_casefold(text.data(), static_cast<gssize>(text.size()));
  gchar* apart = g_utf8_normalize(lower, -1, G_NORMALIZE_NFKD);
  g_free(lower);
  std::string folded;
  bool space = false;
  for (const gchar* p = apart; p && *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (g_unichar_ismark(c) || c == '\'' || c == 0x2019) continue;
    if (g_unichar_isspace(c) || c == '-' || c == '.' || c == 0x2010 || c == 0x2013 || c == 0x2014) {
      space = !folded.empty();
      continue;
    }
    if (space) folded += ' ';
    space = false;
    char bytes[6];
    folded.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
  }
  g_free(apart);
  return folded;
}

namespace {

std::string Translated(const std::unordered_map<std::string, std::string>& catalogue,
                       const std::string& key, const std::string& otherwise) {
  const auto found = catalogue.find(key);
  return found == catalogue.end() || found->second.empty() ? otherwise : found->second;
}

std::vector<TownRecord> ReadTowns() {
  const auto russian = ReadCatalogue(kRussianCatalogue);
  std::vector<TownRecord> towns;
  const gint count = geonames_get_n_cities();
  towns.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (gint i = 0; i < count; ++i) {
    GeonamesCity* city = geonames_get_city(i);
    if (city == nullptr) continue;
    // A city is a GVariant of id, name, region code, region, country code,
    // country, zone, population, latitude and longitude. The library's own
    // getters translate the names through the locale; reading the fields
    // keeps the Latin ones.
    if (!g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)"))) {
      geonames_city_free(city);
      continue;
    }
    const gchar *id, *name, *regionCode, *region, *countryCode, *country, *zone;
    guint32 population = 0;
    double latitude = 0, longitude = 0;
    g_variant_get(city, "(&s&s&s&s&s&s&sudd)", &id, &name, &regionCode, &region, &countryCode,
                  &country, &zone, &population, &latitude, &longitude);
    TownRecord town{name, region, country, {}, {}, {}, latitude, longitude, zone, population};
    const std::string regionKey = std::string(countryCode) + "." + regionCode;
    if (const auto found = russian.find(id); found != russian.end() && !found->second.empty()) {
      town.russianName = found->second;
      town.russianRegion = Translated(russian, regionKey, region);
      town.russianCountry = Translated(russian, countryCode, country);
    }
    geonames_city_free(city);
    towns.push_back(std::move(town));
  }
  return towns;
}

const TownSearch& Search() {
  static const TownSearch search(ReadTowns(), FoldedText);
  return search;
}

}  // namespace

std::vector<TownRecord> TownsInLibrary() { return ReadTowns(); }

std::vector<Place> FindTowns(std::string_view query, std::size_t limit) {
  return Search().Find(query, limit);
}

Place TownNamed(std::string_view text, std::vector<Place>* passedOver) {
  return Search().Named(text, passedOver);
}

}  // namespace l5::planning::places_module

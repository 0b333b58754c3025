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

// Case, accents, hyphens and dots aside: "Санкт-Петербург", "санкт петербург"
// and "St. Étienne" / "st etienne" fold alike. Not UTF-8: nothing.
std::string Folded(std::string_view text) {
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

std::string Listed(const std::vector<Place>& places, std::size_t shown) {
  std::string text;
  for (std::size_t i = 0; i < places.size() && i < shown; ++i) {
    text += (i ? "; " : "") + Describe(places[i]);
  }
  if (places.size() > shown) text += "; and " + std::to_string(places.size() - shown) + " more";
  return text;
}

struct Names {
  std::string name, region, country;
  std::string foldedName, foldedRegion, foldedCountry;
};

struct Town {
  Names latin, russian;  // russian.name empty: no translation
  double latitude = 0, longitude = 0;
  std::string zone;
  unsigned population = 0;
};

Names MakeNames(std::string name, std::string region, std::string country) {
  Names names{std::move(name), std::move(region), std::move(country), {}, {}, {}};
  names.foldedName = Folded(names.name);
  names.foldedRegion = Folded(names.region);
  names.foldedCountry = Folded(names.country);
  return names;
}

std::string Translated(const std::unordered_map<std::string, std::string>& catalogue,
                       const std::string& key, const std::string& otherwise) {
  const auto found = catalogue.find(key);
  return found == catalogue.end() || found->second.empty() ? otherwise : found->second;
}

std::vector<Town> ReadTowns() {
  const auto russian = ReadCatalogue(kRussianCatalogue);
  std::vector<Town> towns;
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
    Town town;
    town.latin = MakeNames(name, region, country);
    const std::string regionKey = std::string(countryCode) + "." + regionCode;
    if (const auto found = russian.find(id); found != russian.end() && !found->second.empty()) {
      town.russian = MakeNames(found->second, Translated(russian, regionKey, region),
                               Translated(russian, countryCode, country));
    }
    town.latitude = latitude;
    town.longitude = longitude;
    town.zone = zone;
    town.population = population;
    geonames_city_free(city);
    towns.push_back(std::move(town));
  }
  return towns;
}

const std::vector<Town>& Towns() {
  static const std::vector<Town> towns = ReadTowns();
  return towns;
}

Place PlaceOf(const Town& town, const Names& names) {
  return {names.name,     names.region, names.country,  town.latitude,
          town.longitude, town.zone,    town.population};
}

struct Match {
  const Town* town;
  const Names* names;  // the spelling that matched
  bool exact;
};

// Towns whose name, in either spelling, is `folded` or (when `prefix`)
// begins with it; the Russian spelling first when both match.
std::vector<Match> Matching(const std::string& folded, bool prefix) {
  std::vector<Match> matches;
  if (folded.empty()) return matches;
  for (const Town& town : Towns()) {
    for (const Names* names : {&town.russian, &town.latin}) {
      if (names->foldedName == folded) {
        matches.push_back({&town, names, true});
        break;
      }
      if (prefix && names->foldedName.starts_with(folded)) {
        matches.push_back({&town, names, false});
        break;
      }
    }
  }
  std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    if (a.exact != b.exact) return a.exact;
    return a.town->population > b.town->population;
  });
  return matches;
}

std::vector<std::string> Parts(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

// A part after the name fits when it begins the region or the country, in
// either spelling.
bool Fits(const Town& town, const std::string& folded) {
  for (const Names* names : {&town.russian, &town.latin}) {
    if (!names->foldedRegion.empty() && names->foldedRegion.starts_with(folded)) return true;
    if (!names->foldedCountry.empty() && names->foldedCountry.starts_with(folded)) return true;
  }
  return false;
}

}  // namespace

std::vector<Place> FindTowns(std::string_view query, std::size_t limit) {
  std::vector<Place> places;
  for (const Match& match : Matching(Folded(query), true)) {
    if (places.size() == limit) break;
    places.push_back(PlaceOf(*match.town, *match.names));
  }
  return places;
}

Place TownNamed(std::string_view text) {
  const std::vector<std::string> parts = Parts(text);
  const std::string name = Folded(parts[0]);
  const std::string quoted = "\"" + std::string(text) + "\"";
  if (name.empty()) throw PlaceError("The place " + quoted + " has no name");
  std::vector<std::string> qualifiers;
  for (std::size_t i = 1; i < parts.size(); ++i) qualifiers.push_back(Folded(parts[i]));
  std::vector<Place> fits;
  for (const Match& match : Matching(name, false)) {
    const bool all =
        std::all_of(qualifiers.begin(), qualifiers.end(),
                    [&match](const std::string& part) { return Fits(*match.town, part); });
    if (all) fits.push_back(PlaceOf(*match.town, *match.names));
  }
  // The data holds a few towns twice under one name and region; no words
  // could tell them apart, so the larger is taken.
  const bool alike = std::all_of(fits.begin(), fits.end(), [&fits](const Place& place) {
    return place.name == fits[0].name && place.region == fits[0].region &&
           place.country == fits[0].country;
  });
  if (!fits.empty() && alike) return fits[0];
  if (fits.empty()) {
    const std::vector<Place> like = FindTowns(parts[0], 10);
    throw PlaceError("No town is called " + quoted +
                     (like.empty() ? std::string(" among the towns of 15,000 people or more")
                                   : "; names that begin so: " + Listed(like, 10)));
  }
  throw PlaceError(quoted + " names " + std::to_string(fits.size()) +
                   " towns; add the region or the country after a comma: " + Listed(fits, 10));
}

}  // namespace l5::planning::places_module

// Writes the places data file (planning/places_data.h) from what the places
// module's own functions give on this system: the tz database's zones with
// their offsets over the years a plan may be for, how the town search folds
// each character, and libgeonames' towns with their Russian names.
//
//   l5places-data OUTPUT
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/utf8.h"
#include "planning/module/module.h"
#include "planning/places_data.h"
#include "planning/text_folding.h"

#include <cstdio>
#include <exception>
#include <map>

namespace {

using namespace l5::planning;

// The zones, each list of offsets once: many zones, and the old names the
// database keeps for them, share one history.
void AddZones(PlacesData& data) {
  std::map<std::vector<ZoneOffset>, std::uint32_t> lists;
  auto add = [&](const std::string& name) {
    std::vector<ZoneOffset> offsets;
    for (const places_module::OffsetFrom& from :
         places_module::ZoneOffsets(name, kDataFrom, kDataUntil)) {
      offsets.push_back({from.utcSeconds, from.offsetSeconds});
    }
    const auto [found, added] =
        lists.emplace(offsets, static_cast<std::uint32_t>(data.offsetLists.size()));
    if (added) data.offsetLists.push_back(std::move(offsets));
    data.zones.push_back({name, found->second});
  };
  const std::vector<std::string> zones = places_module::ZoneNamesInDatabase();
  if (zones.empty()) throw std::runtime_error("the tz database cannot be read");
  for (const std::string& name : zones) add(name);
}

// What each character folds to where that is not itself; a character that
// separates words becomes one space, as the search reads it.
void AddFoldings(PlacesData& data) {
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string alone;
    l5::AppendUtf8(alone, c);
    // Between two letters a separator shows as the space the search puts
    // there; the letters are taken off again.
    const std::string between = places_module::FoldedText("a" + alone + "a");
    if (between.size() < 2 || between.front() != 'a' || between.back() != 'a') {
      throw std::runtime_error("folding U+" + std::to_string(static_cast<unsigned>(c)) +
                               " gave \"" + between + "\"");
    }
    const std::string folded = between.substr(1, between.size() - 2);
    if (folded != alone) data.foldings.push_back({c, folded});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: l5places-data OUTPUT\n");
    return 2;
  }
  try {
    PlacesData data;
    AddZones(data);
    AddFoldings(data);
    data.towns = places_module::TownsInLibrary();
    if (data.towns.empty()) throw std::runtime_error("libgeonames has no towns");
    l5::WriteFileAtomically(argv[1], EncodePlacesData(data));
    std::printf("%s: %zu zones (%zu histories), %zu foldings, %zu towns\n", argv[1],
                data.zones.size(), data.offsetLists.size(), data.foldings.size(),
                data.towns.size());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "l5places-data: %s\n", error.what());
    return 1;
  }
  return 0;
}

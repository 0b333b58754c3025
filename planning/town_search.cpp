#include "planning/town_search.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace l5::planning {
namespace {

std::string Listed(const std::vector<Place>& places, std::size_t shown) {
  std::string text;
  for (std::size_t i = 0; i < places.size() && i < shown; ++i) {
    text += (i ? "; " : "") + Describe(places[i]);
  }
  if (places.size() > shown) text += "; and " + std::to_string(places.size() - shown) + " more";
  return text;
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

}  // namespace

TownSearch::TownSearch(std::vector<TownRecord> towns, FoldText fold)
    : records_(std::move(towns)), fold_(std::move(fold)) {
  towns_.reserve(records_.size());
  for (const TownRecord& record : records_) {
    Town town{MakeNames(record.name, record.region, record.country), {}, &record};
    if (!record.russianName.empty()) {
      town.russian = MakeNames(record.russianName, record.russianRegion, record.russianCountry);
    }
    towns_.push_back(std::move(town));
  }
}

TownSearch::Names TownSearch::MakeNames(const std::string& name, const std::string& region,
                                        const std::string& country) const {
  return {name, region, country, fold_(name), fold_(region), fold_(country)};
}

Place TownSearch::PlaceOf(const Town& town, const Names& names) {
  const TownRecord& record = *town.record;
  return {names.name,       names.region, names.country,    record.latitude,
          record.longitude, record.zone,  record.population};
}

// Towns whose name, in either spelling, is `folded` or (when `prefix`)
// begins with it; the Russian spelling first when both match.
std::vector<TownSearch::Match> TownSearch::Matching(const std::string& folded, bool prefix) const {
  std::vector<Match> matches;
  if (folded.empty()) return matches;
  for (const Town& town : towns_) {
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
    return a.town->record->population > b.town->record->population;
  });
  return matches;
}

// A part after the name fits when it begins the region or the country, in
// either spelling.
bool TownSearch::Fits(const Town& town, const std::string& folded) {
  for (const Names* names : {&town.russian, &town.latin}) {
    if (!names->foldedRegion.empty() && names->foldedRegion.starts_with(folded)) return true;
    if (!names->foldedCountry.empty() && names->foldedCountry.starts_with(folded)) return true;
  }
  return false;
}

std::vector<Place> TownSearch::Find(std::string_view query, std::size_t limit) const {
  std::vector<Place> places;
  for (const Match& match : Matching(fold_(query), true)) {
    if (places.size() == limit) break;
    places.push_back(PlaceOf(*match.town, *match.names));
  }
  return places;
}

Place TownSearch::Named(std::string_view text, std::vector<Place>* passedOver) const {
  if (passedOver != nullptr) passedOver->clear();
  const std::vector<std::string> parts = Parts(text);
  const std::string name = fold_(parts[0]);
  const std::string quoted = "\"" + std::string(text) + "\"";
  if (name.empty()) throw PlaceError("The place " + quoted + " has no name");
  std::vector<std::string> qualifiers;
  for (std::size_t i = 1; i < parts.size(); ++i) qualifiers.push_back(fold_(parts[i]));
  std::vector<Place> fits;
  for (const Match& match : Matching(name, false)) {
    const bool all =
        std::all_of(qualifiers.begin(), qualifiers.end(),
                    [&match](const std::string& part) { return Fits(*match.town, part); });
    if (all) fits.push_back(PlaceOf(*match.town, *match.names));
  }
  // The data holds a few towns twice under one name and region; no words
  // could tell them apart, so the larger is taken.
  auto alike = [&fits](const Place& place) {
    return place.name == fits[0].name && place.region == fits[0].region &&
           place.country == fits[0].country;
  };
  if (!fits.empty() && std::all_of(fits.begin(), fits.end(), alike)) return fits[0];
  // The fits come the larger first, so the first is the one a name may mean
  // by itself, when every other town is far smaller; FindPlaces lists it
  // first for the same reason.
  if (!fits.empty()) {
    std::vector<Place> others;
    std::copy_if(fits.begin(), fits.end(), std::back_inserter(others),
                 [&alike](const Place& place) { return !alike(place); });
    if (fits[0].population > 0 &&
        fits[0].population >= std::uint64_t{kFarLargerBy} * others[0].population) {
      if (passedOver != nullptr) *passedOver = std::move(others);
      return fits[0];
    }
  }
  if (fits.empty()) {
    const std::vector<Place> like = Find(parts[0], 10);
    throw PlaceError("No town is called " + quoted +
                     (like.empty() ? std::string(" among the towns of 15,000 people or more")
                                   : "; names that begin so: " + Listed(like, 10)));
  }
  throw PlaceError(quoted + " names " + std::to_string(fits.size()) +
                   " towns; add the region or the country after a comma: " + Listed(fits, 10));
}

}  // namespace l5::planning

// The places module's table over the places data file: what the Windows
// build has in place of l5places.so.
#include "planning/places_data.h"
#include "planning/places_module.h"
#include "planning/text_folding.h"
#include "planning/town_search.h"
#include "planning/zone_table.h"

#include "conversion/file_io.h"

#include <exception>
#include <memory>
#include <mutex>

namespace l5::planning::places_module {
namespace {

struct Data {
  explicit Data(PlacesData data)
      : zones(data.zones, std::move(data.offsetLists)),
        folding(data.foldings),
        towns(std::move(data.towns), [this](std::string_view text) { return folding.Fold(text); }) {
  }
  ZoneTable zones;
  FoldTable folding;
  TownSearch towns;
};

std::unique_ptr<Data> data;

constexpr Table kTable = {
    [](std::string_view query, std::size_t limit, std::vector<Place>& places,
       std::string& error) noexcept {
      return Caught(error, [&] { places = data->towns.Find(query, limit); });
    },
    [](std::string_view text, Place& place, std::string& error) noexcept {
      return Caught(error, [&] { place = data->towns.Named(text); });
    },
    [](std::vector<std::string>& names, std::string& error) noexcept {
      return Caught(error, [&] { names = data->zones.Names(); });
    },
    [](const std::string& name, std::string& error) noexcept {
      return Caught(error, [&] { data->zones.Check(name); });
    },
    [](const std::string& name, const PlanDate& date, double utcMinutes, int& offset,
       std::string& error) noexcept {
      return Caught(error, [&] { offset = data->zones.OffsetAt(name, date, utcMinutes); });
    },
    [](const std::string& name, const PlanDate& date, bool& changes, std::string& error) noexcept {
      return Caught(error, [&] { changes = data->zones.ClocksChangeOn(name, date); });
    },
};

}  // namespace

Loaded LoadData(const std::string& path) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  if (data != nullptr) return {&kTable, {}};
  try {
    data = std::make_unique<Data>(DecodePlacesData(ReadWholeFile(path)));
  } catch (const std::exception& error) {
    return {nullptr, std::string("places and zones are not available: ") + error.what()};
  }
  return {&kTable, {}};
}

}  // namespace l5::planning::places_module

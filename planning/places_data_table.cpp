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

// Holds the decoded data in the form the queries use. It must stay at one address, since the
// function given to towns captures this and folds text through folding.
struct Data {
  explicit Data(PlacesData data)
      : zones(data.zones, std::move(data.offsetLists)),
        folding(data.foldings),
        towns(std::move(data.towns), [this](std::string_view text) { return folding.Fold(text); }) {
  }
  ZoneTable zones;
  // Declared before towns: members are built in this order and destroyed in reverse, so the
  // folding that towns calls exists for as long as towns does.
  FoldTable folding;
  TownSearch towns;
};

// Null until a load succeeds and not replaced after that, so DataPlaces dereferences it without a
// check or a lock: its table is handed out only once this is set.
std::unique_ptr<Data> data;

// The answers of the data file, read by the first LoadData.
struct DataPlaces {
  static std::vector<Place> FindTowns(std::string_view query, std::size_t limit) {
    return data->towns.Find(query, limit);
  }
  static Place TownNamed(std::string_view text, std::vector<Place>* passedOver) {
    return data->towns.Named(text, passedOver);
  }
  static std::vector<std::string> ZoneNames() { return data->zones.Names(); }
  static void CheckZone(const std::string& name) { data->zones.Check(name); }
  static int ZoneOffsetAt(const std::string& name, const PlanDate& date, double utcMinutes) {
    return data->zones.OffsetAt(name, date, utcMinutes);
  }
  static bool ZoneClocksChangeOn(const std::string& name, const PlanDate& date) {
    return data->zones.ClocksChangeOn(name, date);
  }
};

constexpr Table kTable = TableOf<DataPlaces>();

}  // namespace

Loaded LoadData(const std::string& path) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  // A failed load leaves data null, so the next call tries again, with its own path.
  if (data != nullptr) return {&kTable, {}};
  try {
    data = std::make_unique<Data>(DecodePlacesData(ReadWholeFile(path)));
  } catch (const std::exception& error) {
    return {nullptr, std::string("places and zones are not available: ") + error.what()};
  }
  return {&kTable, {}};
}

}  // namespace l5::planning::places_module

// The places module's one export: its table of functions. Each catches what
// it meets (TableOf), since an exception thrown here would have to be caught
// in the program, across the edge between two loaded objects.
#include "planning/module/module.h"
#include "planning/places_module.h"

#include <string>
#include <string_view>
#include <vector>

namespace l5::planning::places_module {
namespace {

// The module's own answers, from libgeonames and the tz database.
struct ModulePlaces {
  static std::vector<Place> FindTowns(std::string_view query, std::size_t limit) {
    return places_module::FindTowns(query, limit);
  }
  static Place TownNamed(std::string_view text, std::vector<Place>* passedOver) {
    return places_module::TownNamed(text, passedOver);
  }
  static std::vector<std::string> ZoneNames() { return ZoneNamesInDatabase(); }
  static void CheckZone(const std::string& name) { places_module::CheckZone(name); }
  static int ZoneOffsetAt(const std::string& name, const PlanDate& date, double utcMinutes) {
    return places_module::ZoneOffsetAt(name, date, utcMinutes);
  }
  static bool ZoneClocksChangeOn(const std::string& name, const PlanDate& date) {
    return places_module::ZoneClocksChangeOn(name, date);
  }
};

constexpr Table kTable = TableOf<ModulePlaces>();

}  // namespace
}  // namespace l5::planning::places_module

extern "C" __attribute__((visibility("default"))) const l5::planning::places_module::Table*
l5_places_table(unsigned version, std::size_t tableSize) {
  using l5::planning::places_module::kTable;
  if (version != l5::planning::places_module::kVersion || tableSize != sizeof kTable) {
    return nullptr;
  }
  return &kTable;
}

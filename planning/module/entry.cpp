// The places module's one export: its table of functions. Each catches what
// it meets, since an exception thrown here would have to be caught in the
// program, across the edge between two loaded objects.
#include "planning/module/module.h"
#include "planning/places_module.h"

#include <exception>

namespace l5::planning::places_module {
namespace {

constexpr Table kTable = {
    [](std::string_view query, std::size_t limit, std::vector<Place>& places,
       std::string& error) noexcept {
      return Caught(error, [&] { places = FindTowns(query, limit); });
    },
    [](std::string_view text, Place& place, std::string& error) noexcept {
      return Caught(error, [&] { place = TownNamed(text); });
    },
    [](std::vector<std::string>& names, std::string& error) noexcept {
      return Caught(error, [&] { names = ZoneNamesInDatabase(); });
    },
    [](const std::string& name, std::string& error) noexcept {
      return Caught(error, [&] { CheckZone(name); });
    },
    [](const std::string& name, const PlanDate& date, double utcMinutes, int& offset,
       std::string& error) noexcept {
      return Caught(error, [&] { offset = ZoneOffsetAt(name, date, utcMinutes); });
    },
    [](const std::string& name, const PlanDate& date, bool& changes, std::string& error) noexcept {
      return Caught(error, [&] { changes = ZoneClocksChangeOn(name, date); });
    },
};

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

// The places module: what needs the town data (libgeonames, with GLib and
// GIO under it) and the tz database (libdate-tz), in a library of its own,
// l5places.so, that plan authoring loads on the first use of a place or a
// zone by name. A command that uses neither, such as `l5s convert`, maps none
// of those libraries.
//
// The module exports one C function, kEntry, which returns the table below.
// The table passes the program's own types (strings, vectors, Place): the
// module is built with the program and refused when it is of another build
// (kVersion). No exception crosses between the two: each function catches
// what it meets inside the module and returns false with its message.
#pragma once

#include "planning/calendar.h"
#include "planning/places.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace l5::planning::places_module {

/// Changes with the table and with every type it passes.
inline constexpr unsigned kVersion = 2;

struct Table {
  /// As FindPlaces.
  bool (*findPlaces)(std::string_view query, std::size_t limit, std::vector<Place>& places,
                     std::string& error);
  /// As PlaceNamed, with the towns a far larger one was taken over (none
  /// when the name fitted one); false with the PlaceError's message.
  bool (*placeNamed)(std::string_view text, Place& place, std::vector<Place>& passedOver,
                     std::string& error);
  /// As ZoneNames.
  bool (*zoneNames)(std::vector<std::string>& names, std::string& error);
  /// Whether the tz database has the zone `name`; false with why not.
  bool (*knownZone)(const std::string& name, std::string& error);
  /// As OffsetAt and ClocksChangeOn for the zone called `name`; false, with
  /// the message of the std::invalid_argument they throw, for an unknown one.
  bool (*offsetAt)(const std::string& name, const PlanDate& date, double utcMinutes, int& offset,
                   std::string& error);
  bool (*clocksChangeOn)(const std::string& name, const PlanDate& date, bool& changes,
                         std::string& error);
};

/// Runs `work` for one of the table's functions: true when it returns, and
/// false with its exception's message when it throws, so that nothing is
/// thrown across the table.
template <typename Work>
bool Caught(std::string& error, Work&& work) noexcept {
  try {
    work();
    return true;
  } catch (const std::exception& thrown) {
    try {
      error = thrown.what();
    } catch (...) {
    }
  } catch (...) {
    error = {};
  }
  return false;
}

/// The table over `Places`, whose static functions answer as the entries say
/// (FindTowns, TownNamed, ZoneNames, CheckZone, ZoneOffsetAt,
/// ZoneClocksChangeOn) and throw as the functions of places.h and
/// time_zone.h do: each entry catches what they throw. The module and the
/// places data file give the same table over their own answers.
template <typename Places>
constexpr Table TableOf() {
  return {
      [](std::string_view query, std::size_t limit, std::vector<Place>& places,
         std::string& error) noexcept {
        return Caught(error, [&] { places = Places::FindTowns(query, limit); });
      },
      [](std::string_view text, Place& place, std::vector<Place>& passedOver,
         std::string& error) noexcept {
        return Caught(error, [&] { place = Places::TownNamed(text, &passedOver); });
      },
      [](std::vector<std::string>& names, std::string& error) noexcept {
        return Caught(error, [&] { names = Places::ZoneNames(); });
      },
      [](const std::string& name, std::string& error) noexcept {
        return Caught(error, [&] { Places::CheckZone(name); });
      },
      [](const std::string& name, const PlanDate& date, double utcMinutes, int& offset,
         std::string& error) noexcept {
        return Caught(error, [&] { offset = Places::ZoneOffsetAt(name, date, utcMinutes); });
      },
      [](const std::string& name, const PlanDate& date, bool& changes,
         std::string& error) noexcept {
        return Caught(error, [&] { changes = Places::ZoneClocksChangeOn(name, date); });
      },
  };
}

/// `const Table* l5_places_table(unsigned version, std::size_t tableSize)`:
/// the module's table, or nullptr when the module is of another version.
inline constexpr const char* kEntry = "l5_places_table";
using Entry = const Table* (*)(unsigned version, std::size_t tableSize);

struct Loaded {
  const Table* table = nullptr;
  std::string problem;
};

/// The table over the places data file at `path` (places_data.h), which the
/// Windows build loads as the module: the same answers, from the data the
/// module's functions gave when the build wrote it. The data of the first
/// call is kept for the process (the table's functions have no other
/// place); later calls return it whatever their path. problem says why the
/// file cannot be read.
Loaded LoadData(const std::string& path);

/// The module's file name, the same in the build folder and installed.
inline constexpr const char* kFileName = "l5places.so";

/// The module, loaded on the first call and kept: its table, or nullptr and
/// why it cannot be loaded ("places and zones are not available: REASON").
/// It is looked for beside the program's real file (/proc/self/exe: the
/// build folder, and the window's private folder) and then in the package's
/// private folder relative to it (/usr/bin/l5s finds
/// /usr/lib/lumagon5/l5places.so); never on a search path, in the working
/// folder or where the environment says, so nothing from outside chooses
/// the code that runs. The Windows build loads the places data file
/// (LoadData) from beside the file of its own code instead: the program, or
/// the plan editor library.
const Loaded& Load();

}  // namespace l5::planning::places_module

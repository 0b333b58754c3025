// The places data file, l5places.dat: the towns and the time zones the
// places module reads from libgeonames and the tz database, written by the
// build (planning/data/make_places_data.cpp) for the builds that have
// neither library, the Windows ones. Both builds then answer alike: the
// data holds what the module's own functions returned.
//
/// Layout, all integers little-endian; a string is a u32 byte count and its
/// UTF-8 bytes; an i64 is two u32, low first; a double is the u64 of its
/// IEEE 754 bits.
///
///   "L5PLACES"        8 bytes
///   u32 version       kPlacesDataVersion
///   u32 n, then n zone names:   string name, u32 offsets (the index of
///                               its list below)
///   u32 n, then n offset lists: u32 m, then m of (i64 utcSeconds,
///                               i32 offsetSeconds), m >= 1, in time order;
///                               the first holds from before kDataFrom
///   u32 n, then n foldings:     u32 code point, string folded (UTF-8, with
///                               ' ' for a character that separates words)
///   u32 n, then n towns:        string name, region, country, Russian
///                               name, region, country, zone; double
///                               latitude, longitude; u32 population
///
/// Anything else, or bytes left over, is damage: the reader refuses the file.
#pragma once

#include "conversion/errors.h"
#include "planning/town_search.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace l5::planning {

inline constexpr std::uint32_t kPlacesDataVersion = 1;
inline constexpr const char* kPlacesDataFileName = "l5places.dat";

/// The span of time whose offsets the file holds: 1900-01-01 to 2101-01-01
/// UTC, the years a plan may be for and a day either side.
inline constexpr std::int64_t kDataFrom = -2208988800;
inline constexpr std::int64_t kDataUntil = 4133980800;

struct ZoneOffset {
  std::int64_t utcSeconds;  ///< from this moment on
  std::int32_t offsetSeconds;
  friend auto operator<=>(const ZoneOffset&, const ZoneOffset&) = default;
};

struct ZoneEntry {
  std::string name;
  std::uint32_t offsets = 0;
  friend bool operator==(const ZoneEntry&, const ZoneEntry&) = default;
};

struct Folding {
  char32_t codePoint;
  std::string folded;
  friend bool operator==(const Folding&, const Folding&) = default;
};

struct PlacesData {
  std::vector<ZoneEntry> zones;
  std::vector<std::vector<ZoneOffset>> offsetLists;
  std::vector<Folding> foldings;
  std::vector<TownRecord> towns;
  friend bool operator==(const PlacesData&, const PlacesData&) = default;
};

/// A places data file that cannot be read as one.
class PlacesDataError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "PlacesDataError"; }
};

std::vector<std::uint8_t> EncodePlacesData(const PlacesData& data);
/// Throws PlacesDataError ("the places data is damaged: WHAT at byte N").
PlacesData DecodePlacesData(std::span<const std::uint8_t> bytes);

}  // namespace l5::planning

// A list of sites, one timer each, for plans made at once: a CSV file with a
// header row, as a spreadsheet saves one.
//
/// Columns, by their names in the header (any order, unknown ones refused):
///   name                      the site's files are NAME.bin, NAME.l5s
///   place                     a town, as plan settings name one, or
///   latitude, longitude       degrees, with
///   zone | utc_offset         a zone of the tz database, or "+03:00"
///   year                      optional, else the template's
///   template                  optional: another settings file, relative to
///                             the CSV, for a site with another program
/// Fields are separated by commas, or by semicolons where the header has
/// them and no comma (a spreadsheet in a Russian locale saves so); a field
/// in double quotes may hold the separator, and "" is a quote. A UTF-8 byte
/// order mark before the header is skipped; empty lines are not sites.
#pragma once

#include "conversion/errors.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace l5::planning {

/// What is wrong with one site's row, for each front end to word.
enum class SiteFault {
  None,
  FieldCount,    ///< more or fewer fields than the header
  UnsafeName,    ///< empty, or no safe file name on Linux and on Windows
  RepeatedName,  ///< a site before it has the name (`detail`: that line)
  NoPlace,       ///< neither a place nor coordinates
  PlaceAndCoordinates,
  BadLatitude,  ///< `detail`: the text
  BadLongitude,
  NoZone,         ///< coordinates without zone or utc_offset
  ZoneAndOffset,  ///< both given
  BadUtcOffset,
  BadYear,
};

struct SiteRow {
  int line = 0;  ///< in the file, from 1 (the header)
  std::string name;
  std::string place;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::string zone;
  std::optional<int> utcOffsetMinutes;
  std::optional<int> year;
  std::string templatePath;  ///< as written, relative to the CSV
  SiteFault fault = SiteFault::None;
  std::string detail;
};

/// A list that cannot be read at all: no header, a column missing or
/// unknown, a quote never closed.
class SiteListError : public Error {
 public:
  using Error::Error;
  const char* Kind() const noexcept override { return "SiteListError"; }
};

/// The rows of the list, in order, each with its fault if it has one.
std::vector<SiteRow> ReadSiteList(std::string_view text);

/// Whether `name` can be a file name on Linux and on Windows and stays in
/// its folder: not empty, not "." or "..", no separator, no character
/// Windows refuses (< > : " / \ | ? * and controls), no trailing dot or
/// space, no device name (CON, NUL, COM1 ...), at most 100 bytes.
bool IsSafeFileName(std::string_view name);

/// "+03:00", "-05:30": an offset from UTC in minutes, at most 14 hours.
std::optional<int> ParseUtcOffset(std::string_view text);

/// The settings of a site as JSON: the template's with the site's place or
/// coordinates and zone, and its year, put in (what the template said of the
/// place goes). Throws SettingsError when the template is no JSON object.
std::string SiteSettingsJson(std::string_view templateJson, const SiteRow& site);

}  // namespace l5::planning

#include "planning/site_list.h"

#include "planning/settings_file.h"
#include "planning/settings_limits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace l5::planning {
namespace {

using Json = nlohmann::ordered_json;

// One record's fields, from `at`; moves `at` past its line end. Quotes may
// hold separators and line ends.
std::vector<std::string> Record(std::string_view text, std::size_t& at, char separator, int& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  while (at < text.size()) {
    const char c = text[at++];
    if (quoted) {
      if (c == '"' && at < text.size() && text[at] == '"') {
        fields.back() += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else if (c == '\n') {
      ++line;
      break;
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  if (quoted)
    throw SiteListError("a quote opened on line " + std::to_string(line) + " is never closed");
  return fields;
}

std::string Trimmed(std::string text) {
  const auto space = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.back())) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && space(text[first])) ++first;
  return text.substr(first);
}

std::optional<double> Degrees(const std::string& text, double largest) {
  double value = 0;
  const char* begin = text.data();
  if (!text.empty() && text[0] == '+') ++begin;
  std::string point(begin, text.data() + text.size());
  std::replace(point.begin(), point.end(), ',', '.');  // "55,75" as typed in Russia
  const auto [end, error] = std::from_chars(point.data(), point.data() + point.size(), value);
  if (point.empty() || error != std::errc() || end != point.data() + point.size() ||
      !(value >= -largest && value <= largest)) {
    return std::nullopt;
  }
  return value;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || std::string_view("<>:\"/\\|?*").find(c) != name.npos) {
      return false;
    }
  }
  if (name.back() == '.' || name.back() == ' ') return false;
  // Windows keeps these names for devices, whatever follows a dot.
  std::string stem = Folded(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (const char* device : {"con", "prn", "aux", "nul"}) {
    if (stem == device) return false;
  }
  if (stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) &&
      stem[3] >= '1' && stem[3] <= '9') {
    return false;
  }
  return true;
}

std::optional<int> ParseUtcOffset(std::string_view text) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  auto digits = [](std::string_view two) -> std::optional<int> {
    if (!std::isdigit(static_cast<unsigned char>(two[0])) ||
        !std::isdigit(static_cast<unsigned char>(two[1]))) {
      return std::nullopt;
    }
    return (two[0] - '0') * 10 + (two[1] - '0');
  };
  const auto hours = digits(text.substr(1, 2));
  const auto minutes = digits(text.substr(4, 2));
  if (!hours || !minutes || *minutes > 59) return std::nullopt;
  const int size = *hours * 60 + *minutes;
  if (size > kLargestUtcOffsetMinutes) return std::nullopt;
  return text[0] == '-' ? -size : size;
}

std::vector<SiteRow> ReadSiteList(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::string_view firstLine = text.substr(0, text.find('\n'));
  const char separator =
      firstLine.find(',') == firstLine.npos && firstLine.find(';') != firstLine.npos ? ';' : ',';
  std::size_t at = 0;
  int line = 1;
  std::vector<std::string> header = Record(text, at, separator, line);
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = Folded(Trimmed(header[i]));
    static const char* const kKnown[] = {"name", "place",      "latitude", "longitude",
                                         "zone", "utc_offset", "year",     "template"};
    if (std::find(std::begin(kKnown), std::end(kKnown), name) == std::end(kKnown)) {
      throw SiteListError("the header names a column \"" + name +
                          "\" that is none of name, place, latitude, longitude, zone, "
                          "utc_offset, year, template");
    }
    if (!column.emplace(name, i).second) {
      throw SiteListError("the header names the column \"" + name + "\" twice");
    }
  }
  if (!column.count("name")) throw SiteListError("the header has no column \"name\"");
  if (!column.count("place") && !column.count("latitude")) {
    throw SiteListError("the header has neither \"place\" nor \"latitude\" and \"longitude\"");
  }
  if (column.count("latitude") != column.count("longitude")) {
    throw SiteListError("the header has only one of \"latitude\" and \"longitude\"");
  }

  std::vector<SiteRow> rows;
  std::map<std::string, int> names;  // folded, as Windows compares them
  while (at < text.size()) {
    SiteRow row;
    row.line = line;
    const std::vector<std::string> fields = Record(text, at, separator, line);
    if (fields.size() == 1 && Trimmed(fields[0]).empty()) continue;
    auto field = [&](const char* name) -> std::string {
      const auto found = column.find(name);
      if (found == column.end() || found->second >= fields.size()) return {};
      return Trimmed(fields[found->second]);
    };
    auto fault = [&row](SiteFault what, std::string detail = {}) {
      if (row.fault == SiteFault::None) {
        row.fault = what;
        row.detail = std::move(detail);
      }
    };
    row.name = field("name");
    row.place = field("place");
    row.zone = field("zone");
    row.templatePath = field("template");
    if (fields.size() != header.size()) fault(SiteFault::FieldCount, std::to_string(fields.size()));
    if (!IsSafeFileName(row.name)) fault(SiteFault::UnsafeName, row.name);
    const std::string latitude = field("latitude");
    const std::string longitude = field("longitude");
    const bool coordinates = !latitude.empty() || !longitude.empty();
    if (row.place.empty() && !coordinates) fault(SiteFault::NoPlace);
    if (!row.place.empty() && coordinates) fault(SiteFault::PlaceAndCoordinates);
    if (coordinates) {
      row.latitude = Degrees(latitude, kLargestLatitude);
      row.longitude = Degrees(longitude, kLargestLongitude);
      if (!row.latitude) fault(SiteFault::BadLatitude, latitude);
      if (!row.longitude) fault(SiteFault::BadLongitude, longitude);
      const std::string offset = field("utc_offset");
      if (row.zone.empty() && offset.empty()) fault(SiteFault::NoZone);
      if (!row.zone.empty() && !offset.empty()) fault(SiteFault::ZoneAndOffset);
      if (!offset.empty()) {
        row.utcOffsetMinutes = ParseUtcOffset(offset);
        if (!row.utcOffsetMinutes) fault(SiteFault::BadUtcOffset, offset);
      }
    }
    if (const std::string year = field("year"); !year.empty()) {
      int value = 0;
      const auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
      if (error != std::errc() || end != year.data() + year.size() || value < kFirstPlanYear ||
          value > kLastPlanYear) {
        fault(SiteFault::BadYear, year);
      } else {
        row.year = value;
      }
    }
    if (row.fault == SiteFault::None) {
      const auto [first, added] = names.emplace(Folded(row.name), row.line);
      if (!added) fault(SiteFault::RepeatedName, std::to_string(first->second));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string SiteSettingsJson(std::string_view templateJson, const SiteRow& site) {
  Json json;
  try {
    json = Json::parse(templateJson);
  } catch (const Json::exception&) {
    throw SettingsError("the template is not valid JSON");
  }
  if (!json.is_object()) throw SettingsError("the template is not a JSON object");
  for (const char* key : {"place", "location", "zone", "time_zone"}) json.erase(key);
  if (!site.place.empty()) {
    json["place"] = site.place;
  } else {
    json["location"] = {{"latitude", *site.latitude}, {"longitude", *site.longitude}};
    if (!site.zone.empty()) {
      json["zone"] = site.zone;
    } else {
      json["time_zone"] = {{"utc_offset_minutes", *site.utcOffsetMinutes},
                           {"daylight_saving", "none"}};
    }
  }
  if (site.year) json["year"] = *site.year;
  return json.dump(2) + "\n";
}

}  // namespace l5::planning

#include "planning/settings_file.h"

#include "conversion/file_io.h"
#include "planning/places.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace l5::planning {
namespace {

using Json = nlohmann::ordered_json;

std::string TimeText(int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}

const char* ModeName(ChannelMode mode) {
  switch (mode) {
    case ChannelMode::DuskToDawn: return "dusk_to_dawn";
    case ChannelMode::Fixed: return "fixed";
    default: return "off";
  }
}

// Every field is written whatever the mode, so that switching a channel's
// mode and back keeps what was set for the other mode.
Json ChannelToJson(const ChannelSettings& c) {
  Json json = {{"mode", ModeName(c.mode)},
               {"on_offset_minutes", c.onOffsetMinutes},
               {"off_offset_minutes", c.offOffsetMinutes},
               {"depression_degrees", c.depression},
               {"on", TimeText(c.fixedOnMinute)},
               {"off", TimeText(c.fixedOffMinute)}};
  if (c.cutOff) {
    json["night_cut_off"] = {{"from", TimeText(c.cutOff->fromMinute)},
                             {"to", TimeText(c.cutOff->toMinute)}};
  }
  Json exceptions = Json::array();
  for (const DateException& e : c.exceptions) {
    exceptions.push_back(
        {{"from", FormatDate(e.from)}, {"to", FormatDate(e.to)}, {"state", e.on ? "on" : "off"}});
  }
  json["exceptions"] = exceptions;
  return json;
}

// Reads a JSON document field by field, naming the field in every complaint.
class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SettingsError("Invalid plan settings \"" + name_ + "\": " + where + ": " + what);
  }

  const Json& Field(const Json& object, const std::string& where, const char* key) const {
    if (!object.is_object() || !object.contains(key)) Fail(where, std::string("\"") + key + "\" is missing");
    return object.at(key);
  }

  double Number(const Json& object, const std::string& where, const char* key) const {
    const Json& value = Field(object, where, key);
    if (!value.is_number()) Fail(where + "." + key, "is not a number");
    return value.get<double>();
  }

  int Integer(const Json& object, const std::string& where, const char* key) const {
    const Json& value = Field(object, where, key);
    if (!value.is_number_integer()) Fail(where + "." + key, "is not a whole number");
    const auto number = value.get<long long>();
    if (number < -100000 || number > 100000) Fail(where + "." + key, "is out of range");
    return static_cast<int>(number);
  }

  std::string Text(const Json& object, const std::string& where, const char* key) const {
    const Json& value = Field(object, where, key);
    if (!value.is_string()) Fail(where + "." + key, "is not a text");
    return value.get<std::string>();
  }

  int Minute(const Json& object, const std::string& where, const char* key) const {
    const std::string text = Text(object, where, key);
    int hours = -1, minutes = -1;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool ok = text.size() == 5 && text[2] == ':' &&
                    std::from_chars(begin, begin + 2, hours).ptr == begin + 2 &&
                    std::from_chars(begin + 3, end, minutes).ptr == end && hours >= 0 &&
                    hours < 24 && minutes >= 0 && minutes < 60;
    if (!ok) Fail(where + "." + key, "\"" + text + "\" is not a time of day (HH:MM)");
    return hours * 60 + minutes;
  }

  PlanDate Date(const Json& object, const std::string& where, const char* key) const {
    const std::string text = Text(object, where, key);
    const std::optional<PlanDate> date = ParseDate(text);
    if (!date) Fail(where + "." + key, "\"" + text + "\" is not a date (YYYY-MM-DD)");
    return *date;
  }

  // The fields of the channel's own mode must be there; those of the other
  // modes are kept when present.
  ChannelSettings Channel(const Json& json, const std::string& where) const {
    ChannelSettings c;
    const std::string mode = Text(json, where, "mode");
    if (mode == "dusk_to_dawn") {
      c.mode = ChannelMode::DuskToDawn;
    } else if (mode == "fixed") {
      c.mode = ChannelMode::Fixed;
    } else if (mode != "off") {
      Fail(where + ".mode", "\"" + mode + "\" is none of off, dusk_to_dawn, fixed");
    }
    const bool dusk = c.mode == ChannelMode::DuskToDawn;
    const bool fixed = c.mode == ChannelMode::Fixed;
    auto wanted = [&json](bool needed, const char* key) { return needed || json.contains(key); };
    if (wanted(dusk, "on_offset_minutes")) c.onOffsetMinutes = Integer(json, where, "on_offset_minutes");
    if (wanted(dusk, "off_offset_minutes")) {
      c.offOffsetMinutes = Integer(json, where, "off_offset_minutes");
    }
    if (wanted(dusk, "depression_degrees")) c.depression = Number(json, where, "depression_degrees");
    if (wanted(fixed, "on")) c.fixedOnMinute = Minute(json, where, "on");
    if (wanted(fixed, "off")) c.fixedOffMinute = Minute(json, where, "off");
    if (json.contains("night_cut_off") && !json.at("night_cut_off").is_null()) {
      const Json& cut = json.at("night_cut_off");
      c.cutOff = NightCutOff{Minute(cut, where + ".night_cut_off", "from"),
                             Minute(cut, where + ".night_cut_off", "to")};
    }
    if (json.contains("exceptions")) {
      const Json& list = json.at("exceptions");
      if (!list.is_array()) Fail(where + ".exceptions", "is not a list");
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".exceptions[" + std::to_string(i) + "]";
        const std::string state = Text(list[i], at, "state");
        if (state != "on" && state != "off") Fail(at + ".state", "is neither on nor off");
        c.exceptions.push_back({Date(list[i], at, "from"), Date(list[i], at, "to"), state == "on"});
      }
    }
    return c;
  }

  PlanSettings Settings(const Json& json) const {
    PlanSettings s;
    s.year = Integer(json, "settings", "year");
    // A place alone is looked up; beside coordinates it is only their name,
    // so that a plan written once stays the same whatever the town data.
    std::optional<Place> found;
    auto lookUp = [&]() -> const Place& {
      if (!found) {
        try {
          found = PlaceNamed(s.place);
        } catch (const PlaceError& error) {
          Fail("place", error.what());
        }
      }
      return *found;
    };
    const bool hasPlace = json.is_object() && json.contains("place");
    if (hasPlace) s.place = Text(json, "settings", "place");
    if (hasPlace && !json.contains("location")) {
      s.latitude = lookUp().latitude;
      s.longitude = lookUp().longitude;
    } else {
      const Json& location = Field(json, "settings", "location");
      s.latitude = Number(location, "location", "latitude");
      s.longitude = Number(location, "location", "longitude");
    }
    const bool named = json.contains("zone"), manual = json.contains("time_zone");
    if (named && manual) Fail("settings", "give \"zone\" or \"time_zone\", not both");
    if (named) {
      s.zone = NamedZone(Text(json, "settings", "zone"));
      if (s.zone.name.empty()) Fail("zone", "is empty");
    } else if (manual) {
      const Json& zone = json.at("time_zone");
      s.zone.utcOffsetMinutes = Integer(zone, "time_zone", "utc_offset_minutes");
      const std::string saving = Text(zone, "time_zone", "daylight_saving");
      if (saving == "european") {
        s.zone.daylightSaving = DaylightSaving::European;
      } else if (saving != "none") {
        Fail("time_zone.daylight_saving", "\"" + saving + "\" is neither none nor european");
      }
    } else if (hasPlace) {
      s.zone = NamedZone(lookUp().zone);
    } else {
      Fail("settings", "\"zone\" or \"time_zone\" is missing");
    }
    const Json& channels = Field(json, "settings", "channels");
    if (!channels.is_array() || channels.size() != kChannels) {
      Fail("channels", "is not a list of three channels");
    }
    for (int i = 0; i < kChannels; ++i) {
      s.channels[i] = Channel(channels[i], "channels[" + std::to_string(i) + "]");
    }
    if (const auto problem = ProblemIn(s)) {
      throw SettingsError("Invalid plan settings \"" + name_ + "\": settings: a value out of range",
                          *problem);
    }
    return s;
  }

 private:
  const std::string& name_;
};

}  // namespace

std::string SettingsToJson(const PlanSettings& s) {
  Json channels = Json::array();
  for (const ChannelSettings& c : s.channels) channels.push_back(ChannelToJson(c));
  Json json = {{"year", s.year}};
  if (!s.place.empty()) json["place"] = s.place;
  json["location"] = {{"latitude", s.latitude}, {"longitude", s.longitude}};
  if (!s.zone.name.empty()) {
    json["zone"] = s.zone.name;
  } else {
    json["time_zone"] = {{"utc_offset_minutes", s.zone.utcOffsetMinutes},
                         {"daylight_saving",
                          s.zone.daylightSaving == DaylightSaving::European ? "european" : "none"}};
  }
  json["channels"] = channels;
  return json.dump(2) + "\n";
}

PlanSettings SettingsFromJson(std::string_view text, const std::string& name) {
  const Json json = Json::parse(text, nullptr, false);
  const Reader reader(name);
  if (json.is_discarded()) reader.Fail("settings", "not valid JSON");
  return reader.Settings(json);
}

std::string SettingsPathFor(const std::string& flashPath) { return flashPath + ".plan.json"; }

PlanSettings LoadSettings(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  return SettingsFromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          FullPath(path));
}

void SaveSettings(const std::string& path, const PlanSettings& settings) {
  const std::string json = SettingsToJson(settings);
  WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

}  // namespace l5::planning

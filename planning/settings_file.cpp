#include "planning/settings_file.h"

#include "conversion/file_io.h"
#include "conversion/utf8.h"
#include "planning/places.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace l5::planning {
namespace {

using Json = nlohmann::ordered_json;

// Where the settings as a whole are at fault.
constexpr const char* kTop = "settings";

// The weekdays as the settings spell them, for a complaint.
constexpr const char* kWeekdayList = "mon, tue, wed, thu, fri, sat, sun";

std::string TimeText(int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}

const char* ModeName(ChannelMode mode) {
  switch (mode) {
    case ChannelMode::DuskToDawn:
      return "dusk_to_dawn";
    case ChannelMode::Fixed:
      return "fixed";
    default:
      return "off";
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
    if (c.cutOff->nights != kEveryWeekday) {
      json["night_cut_off"]["nights"] = WeekdayNames(c.cutOff->nights);
    }
  }
  Json exceptions = Json::array();
  for (const DateException& e : c.exceptions) {
    exceptions.push_back(
        {{"from", FormatDate(e.from)}, {"to", FormatDate(e.to)}, {"state", e.on ? "on" : "off"}});
  }
  json["exceptions"] = exceptions;
  if (c.loadKw) json["load_kw"] = *c.loadKw;
  if (c.days && c.days->weekdays != kEveryWeekday) {
    Json days = WeekdayNames(c.days->weekdays);
    if (c.days->holidays) days.push_back(kHolidaysDay);
    json["days"] = days;
  }
  return json;
}

Json HolidaysToJson(const Holidays& holidays) {
  Json list = Json::array();
  if (holidays.russia) list.push_back(kRussianHolidays);
  for (const HolidayDate& date : holidays.dates) list.push_back(FormatHolidayDate(date));
  return list;
}

// Text in quotes as it was given: whoever shows the message makes a stray
// control character seen (l5s prints it as an escape).
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Edits (insertions, deletions, changes and swaps of two neighbours) from
// one text to the other.
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The known field an unknown one was likely meant to be: one a few edits
// away (fewer for short names), or else the only one that holds it whole
// ("lat" for "latitude"); nothing when none is close.
std::optional<std::string_view> Nearest(const std::string& unknown,
                                        std::initializer_list<std::string_view> known) {
  const std::string name = Lower(unknown);
  std::optional<std::string_view> nearest;
  std::size_t best = 0;
  for (const std::string_view field : known) {
    const std::size_t distance = Distance(name, std::string(field));
    const std::size_t allowed = field.size() <= 4 ? 1 : field.size() <= 8 ? 2 : 3;
    if (distance <= allowed && distance < name.size() && (!nearest || distance < best)) {
      nearest = field;
      best = distance;
    }
  }
  if (nearest || name.size() < 3) return nearest;
  for (const std::string_view field : known) {
    if (field.find(name) == std::string_view::npos) continue;
    if (nearest) return std::nullopt;
    nearest = field;
  }
  return nearest;
}

// ---- Text that is not JSON ---------------------------------------------

// Listens to the parser for where it stands when it fails: right after an
// object's name, and how deep.
class SyntaxListener : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open('{'); }
  bool key(string_t&) override {
    afterName = true;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open('['); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception&) override {
    failed = true;
    position = at;
    return false;
  }

  bool failed = false;
  std::size_t position = 0;  ///< the characters read when it failed
  bool afterName = false;
  std::string open;   ///< "{" and "[" of the objects and lists it is in
  bool done = false;  ///< a whole value was read at the top

 private:
  bool Value() {
    afterName = false;
    if (open.empty()) done = true;
    return true;
  }
  bool Open(char c) {
    afterName = false;
    open += c;
    return true;
  }
  bool Close() {
    afterName = false;
    if (!open.empty()) open.pop_back();
    if (open.empty()) done = true;
    return true;
  }
};

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsStructural(char c) { return std::string_view("{}[],:").find(c) != std::string_view::npos; }

// A token as a reader of the file sees one: a punctuation mark, a text in
// quotes (to its closing quote, or to the end of its line if it has none),
// or a bare word up to white space or punctuation.
struct Token {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool closed = true;  ///< a text's closing quote is there
};

std::vector<Token> Tokens(std::string_view text, std::size_t from, std::size_t upTo) {
  std::vector<Token> tokens;
  std::size_t at = from;
  while (at < text.size() && at <= upTo) {
    const char c = text[at];
    if (IsJsonSpace(c)) {
      ++at;
    } else if (IsStructural(c)) {
      tokens.push_back({at, at + 1});
      ++at;
    } else if (c == '"') {
      Token token{at, at + 1, false};
      while (token.end < text.size() && text[token.end] != '\n') {
        const char d = text[token.end++];
        if (d == '\\' && token.end < text.size()) {
          ++token.end;
        } else if (d == '"') {
          token.closed = true;
          break;
        }
      }
      tokens.push_back(token);
      at = token.end;
    } else {
      Token token{at, at};
      while (token.end < text.size() && !IsJsonSpace(text[token.end]) &&
             !IsStructural(text[token.end]) && text[token.end] != '"') {
        ++token.end;
      }
      tokens.push_back(token);
      at = token.end;
    }
  }
  return tokens;
}

// A bare word that JSON takes as it stands.
bool IsLiteral(std::string_view word) {
  if (word == "true" || word == "false" || word == "null") return true;
  return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-') &&
         word.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

bool EndsValue(std::string_view token) {
  const char c = token.back();
  return c == '"' || c == '}' || c == ']' || IsLiteral(token);
}

bool StartsValue(std::string_view token) {
  const char c = token.front();
  return c == '"' || c == '{' || c == '[' || IsLiteral(token);
}

// The line and the column (in characters) of the byte at `at`; a byte
// order mark is no column.
void Locate(std::string_view text, std::size_t at, SettingsSyntax& syntax) {
  at = std::min(at, text.size());
  const std::size_t newline = text.rfind('\n', at == 0 ? 0 : at - 1);
  std::size_t lineStart = newline == std::string_view::npos || newline >= at ? 0 : newline + 1;
  if (lineStart == 0 && text.substr(0, 3) == "\xEF\xBB\xBF" && at >= 3) lineStart = 3;
  syntax.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
  syntax.column = 1;
  for (std::size_t i = lineStart; i < at; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++syntax.column;
  }
}

std::string Shown(std::string_view token) {
  constexpr std::size_t kLongest = 24;
  if (token.size() <= kLongest) return std::string(token);
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
  return std::string(token.substr(0, cut)) + "...";
}

// Reads a JSON document field by field, naming the field in every complaint.
class Reader {
 public:
  Reader(const std::string& name, std::optional<PlaceChoice>* choice)
      : name_(name), choice_(choice) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SettingsError("Invalid plan settings \"" + name_ + "\": " + where + ": " + what);
  }

  // Refuses anything but an object of the fields known there, naming the
  // first unknown one and what it was likely meant to be.
  void Known(const Json& object, const std::string& where,
             std::initializer_list<std::string_view> fields) const {
    if (!object.is_object()) Fail(where, "is not an object");
    for (const auto& [key, value] : object.items()) {
      if (std::find(fields.begin(), fields.end(), key) != fields.end()) continue;
      std::string what = "unknown field " + Quoted(key);
      if (const auto meant = Nearest(key, fields))
        what += "; did you mean \"" + std::string(*meant) + "\"?";
      Fail(where, what);
    }
  }

  // A list of the settings as a whole is named alone, as "channels".
  const Json& List(const Json& object, const std::string& where, const char* key) const {
    const Json& list = Field(object, where, key);
    if (!list.is_array()) Fail(where == kTop ? key : where + "." + key, "is not a list");
    return list;
  }

  // Each text of a list, with where it is.
  template <class Read>
  void EachText(const Json& list, const std::string& where, Read read) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!list[i].is_string()) Fail(at, "is not a text");
      read(list[i].get<std::string>(), at);
    }
  }

  Weekdays Nights(const Json& cut, const std::string& where) const {
    Weekdays nights = 0;
    EachText(List(cut, where, "nights"), where + ".nights",
             [&](const std::string& name, const std::string& at) {
               const std::optional<int> day = WeekdayNamed(name);
               if (!day) Fail(at, Quoted(name) + " is not a weekday (" + kWeekdayList + ")");
               nights |= WeekdayBit(*day);
             });
    return nights;
  }

  // Every weekday is every day, holidays or not.
  std::optional<WorkingDays> Days(const Json& channel, const std::string& where) const {
    WorkingDays days{0, false};
    EachText(List(channel, where, "days"), where + ".days",
             [&](const std::string& name, const std::string& at) {
               if (name == kHolidaysDay) {
                 days.holidays = true;
               } else if (const std::optional<int> day = WeekdayNamed(name)) {
                 days.weekdays |= WeekdayBit(*day);
               } else {
                 Fail(at, Quoted(name) + " is not a day (" + kWeekdayList + " or " +
                              std::string(kHolidaysDay) + ")");
               }
             });
    if (days.weekdays == kEveryWeekday) return std::nullopt;
    return days;
  }

  Holidays HolidayList(const Json& settings) const {
    Holidays holidays;
    EachText(List(settings, kTop, "holidays"), "holidays",
             [&](const std::string& text, const std::string& at) {
               if (text == kRussianHolidays) {
                 holidays.russia = true;
               } else if (const std::optional<HolidayDate> date = ParseHolidayDate(text)) {
                 holidays.dates.push_back(*date);
               } else {
                 Fail(at, Quoted(text) + " is not a holiday (MM-DD, YYYY-MM-DD or " +
                              std::string(kRussianHolidays) + ")");
               }
             });
    return holidays;
  }

  const Json& Field(const Json& object, const std::string& where, const char* key) const {
    if (!object.is_object() || !object.contains(key))
      Fail(where, std::string("\"") + key + "\" is missing");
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
    if (!ok) Fail(where + "." + key, Quoted(text) + " is not a time of day (HH:MM)");
    return hours * 60 + minutes;
  }

  PlanDate Date(const Json& object, const std::string& where, const char* key) const {
    const std::string text = Text(object, where, key);
    const std::optional<PlanDate> date = ParseDate(text);
    if (!date) Fail(where + "." + key, Quoted(text) + " is not a date (YYYY-MM-DD)");
    return *date;
  }

  // Only the mode must be there; the rest have their defaults, and the
  // fields of the other modes are kept for when the mode changes back.
  ChannelSettings Channel(const Json& json, const std::string& where) const {
    Known(json, where,
          {"mode", "on_offset_minutes", "off_offset_minutes", "depression_degrees", "on", "off",
           "night_cut_off", "exceptions", "days", "load_kw"});
    ChannelSettings c;
    const std::string mode = Text(json, where, "mode");
    if (mode == "dusk_to_dawn") {
      c.mode = ChannelMode::DuskToDawn;
    } else if (mode == "fixed") {
      c.mode = ChannelMode::Fixed;
    } else if (mode != "off") {
      Fail(where + ".mode", Quoted(mode) + " is none of off, dusk_to_dawn, fixed");
    }
    if (json.contains("on_offset_minutes")) {
      c.onOffsetMinutes = Integer(json, where, "on_offset_minutes");
    }
    if (json.contains("off_offset_minutes")) {
      c.offOffsetMinutes = Integer(json, where, "off_offset_minutes");
    }
    if (json.contains("depression_degrees")) {
      c.depression = Number(json, where, "depression_degrees");
    }
    if (json.contains("on")) c.fixedOnMinute = Minute(json, where, "on");
    if (json.contains("off")) c.fixedOffMinute = Minute(json, where, "off");
    if (json.contains("night_cut_off") && !json.at("night_cut_off").is_null()) {
      const Json& cut = json.at("night_cut_off");
      const std::string at = where + ".night_cut_off";
      Known(cut, at, {"from", "to", "nights"});
      c.cutOff = NightCutOff{Minute(cut, at, "from"), Minute(cut, at, "to")};
      if (cut.contains("nights")) c.cutOff->nights = Nights(cut, at);
    }
    if (json.contains("exceptions")) {
      const Json& list = List(json, where, "exceptions");
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".exceptions[" + std::to_string(i) + "]";
        Known(list[i], at, {"from", "to", "state"});
        const std::string state = Text(list[i], at, "state");
        if (state != "on" && state != "off") Fail(at + ".state", "is neither on nor off");
        c.exceptions.push_back({Date(list[i], at, "from"), Date(list[i], at, "to"), state == "on"});
      }
    }
    if (json.contains("days")) c.days = Days(json, where);
    if (json.contains("load_kw") && !json.at("load_kw").is_null()) {
      c.loadKw = Number(json, where, "load_kw");
    }
    return c;
  }

  PlanSettings Settings(const Json& json) const {
    Known(json, kTop, {"year", "place", "location", "zone", "time_zone", "holidays", "channels"});
    PlanSettings s;
    s.year = Integer(json, kTop, "year");
    // A place alone is looked up; beside coordinates it is only their name,
    // so that a plan written once stays the same whatever the town data.
    std::optional<Place> found;
    auto lookUp = [&]() -> const Place& {
      if (!found) {
        try {
          found = PlaceNamed(s.place, choice_);
        } catch (const PlaceError& error) {
          Fail("place", error.what());
        }
      }
      return *found;
    };
    const bool hasPlace = json.is_object() && json.contains("place");
    if (hasPlace) s.place = Text(json, kTop, "place");
    if (hasPlace && !json.contains("location")) {
      s.latitude = lookUp().latitude;
      s.longitude = lookUp().longitude;
    } else {
      const Json& location = Field(json, kTop, "location");
      Known(location, "location", {"latitude", "longitude"});
      s.latitude = Number(location, "location", "latitude");
      s.longitude = Number(location, "location", "longitude");
    }
    const bool named = json.contains("zone"), manual = json.contains("time_zone");
    if (named && manual) Fail(kTop, "give \"zone\" or \"time_zone\", not both");
    if (named) {
      s.zone = NamedZone(Text(json, kTop, "zone"));
      if (s.zone.name.empty()) Fail("zone", "is empty");
    } else if (manual) {
      const Json& zone = json.at("time_zone");
      Known(zone, "time_zone", {"utc_offset_minutes", "daylight_saving"});
      s.zone.utcOffsetMinutes = Integer(zone, "time_zone", "utc_offset_minutes");
      const std::string saving = Text(zone, "time_zone", "daylight_saving");
      if (saving == "european") {
        s.zone.daylightSaving = DaylightSaving::European;
      } else if (saving != "none") {
        Fail("time_zone.daylight_saving", Quoted(saving) + " is neither none nor european");
      }
    } else if (hasPlace) {
      s.zone = NamedZone(lookUp().zone);
    } else {
      Fail(kTop, "\"zone\" or \"time_zone\" is missing");
    }
    if (json.contains("holidays")) s.holidays = HolidayList(json);
    // Channels left out are off.
    const Json& channels = List(json, kTop, "channels");
    if (channels.size() > kChannels) {
      Fail("channels", "holds " + std::to_string(channels.size()) + " channels; a plan has " +
                           std::to_string(kChannels) + " at most");
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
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
  std::optional<PlaceChoice>* choice_;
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
  json["holidays"] = HolidaysToJson(s.holidays);
  json["channels"] = channels;
  return json.dump(2) + "\n";
}

std::optional<SettingsSyntax> SyntaxProblemIn(std::string_view text) {
  using Cause = SettingsSyntax::Cause;
  SettingsSyntax syntax;
  // Another code page's letters are no UTF-8: said as such, before the
  // parser would call them a broken text.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    if (!NextUtf8(text, at)) {
      syntax.cause = Cause::NotUtf8;
      syntax.byte = static_cast<std::uint8_t>(text[start]);
      Locate(text, start, syntax);
      return syntax;
    }
  }
  const std::size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (text.find_first_not_of(" \t\r\n", bom) == std::string_view::npos) {
    syntax.cause = Cause::Empty;
    return syntax;
  }
  SyntaxListener listener;
  nlohmann::json::sax_parse(text, &listener);
  if (!listener.failed) return std::nullopt;

  // The parser stops on the byte after the one that gave it away; the
  // token that holds that byte is what is wrong, or the bare word just
  // before it when that is no word of JSON ("tru}").
  const std::size_t last = std::min(listener.position, text.size() + 1) - 1;
  const std::vector<Token> tokens = Tokens(text, bom, last);
  auto word = [&text](const Token& t) { return text.substr(t.begin, t.end - t.begin); };
  std::size_t culprit = tokens.size();
  for (std::size_t i = tokens.size(); i-- > 0;) {
    if (tokens[i].begin <= last) {
      culprit = i;
      break;
    }
  }
  if (culprit < tokens.size() && culprit > 0 && tokens[culprit - 1].end == tokens[culprit].begin &&
      text[tokens[culprit - 1].begin] != '"' && !IsStructural(text[tokens[culprit - 1].begin]) &&
      !IsLiteral(word(tokens[culprit - 1]))) {
    --culprit;
  }

  if (culprit < tokens.size() && !tokens[culprit].closed) {
    syntax.cause = Cause::UnclosedText;
    syntax.found = Shown(word(tokens[culprit]));
    Locate(text, tokens[culprit].begin, syntax);
    return syntax;
  }
  // What the token before the culprit (before the end, where the file
  // ends too soon) calls for.
  const bool atEnd = listener.position > text.size() || culprit == tokens.size();
  const std::size_t next = atEnd ? tokens.size() : culprit;
  using Expected = SettingsSyntax::Expected;
  const std::string_view previous = next > 0 ? word(tokens[next - 1]) : std::string_view();
  const char in = listener.open.empty() ? '\0' : listener.open.back();
  if (listener.done && listener.open.empty()) {
    syntax.expected = Expected::Nothing;
  } else if (previous.empty()) {
    syntax.expected = Expected::Settings;
  } else if (previous == "{") {
    syntax.expected = Expected::NameOrObjectEnd;
  } else if (previous == "[") {
    syntax.expected = Expected::ValueOrListEnd;
  } else if (previous == ":" || (previous == "," && in == '[')) {
    syntax.expected = Expected::Value;
  } else if (previous == ",") {
    syntax.expected = Expected::Name;
  } else if (listener.afterName) {
    syntax.expected = Expected::Colon;
  } else {
    syntax.expected = in == '[' ? Expected::CommaOrListEnd : Expected::CommaOrObjectEnd;
  }
  if (atEnd) {
    syntax.cause = Cause::UnexpectedEnd;
    Locate(text, text.size(), syntax);
    return syntax;
  }
  const Token& token = tokens[culprit];
  const std::string_view found = word(token);
  const std::string_view before = culprit > 0 ? word(tokens[culprit - 1]) : std::string_view();
  syntax.found = Shown(found);
  Locate(text, token.begin, syntax);
  if (listener.done && listener.open.empty()) {
    syntax.cause = Cause::AfterEnd;
  } else if ((found == "}" || found == "]") && before == ",") {
    syntax.cause = Cause::TrailingComma;
    Locate(text, tokens[culprit - 1].begin, syntax);
  } else if (listener.afterName && !before.empty() && before.front() == '"') {
    syntax.cause = Cause::MissingColon;
  } else if (!before.empty() && EndsValue(before) && StartsValue(found)) {
    syntax.cause = Cause::MissingComma;
  } else {
    syntax.cause = Cause::Unexpected;
  }
  return syntax;
}

SettingsSyntaxError::SettingsSyntaxError(std::string path, SettingsSyntax syntax)
    : SettingsError(
          "Invalid plan settings \"" + path + "\": settings: " +
          (syntax.cause == SettingsSyntax::Cause::NotUtf8 ? "not UTF-8 text" : "not valid JSON") +
          " (line " + std::to_string(syntax.line) + ", column " + std::to_string(syntax.column) +
          ")"),
      path_(std::move(path)),
      syntax_(std::move(syntax)) {}

PlanSettings SettingsFromJson(std::string_view text, const std::string& name,
                              std::optional<PlaceChoice>* choice) {
  if (choice != nullptr) choice->reset();
  if (auto syntax = SyntaxProblemIn(text)) throw SettingsSyntaxError(name, std::move(*syntax));
  const Json json = Json::parse(text, nullptr, false);
  const Reader reader(name, choice);
  if (json.is_discarded()) reader.Fail(kTop, "not valid JSON");
  return reader.Settings(json);
}

std::string SettingsPathFor(const std::string& flashPath) { return flashPath + ".plan.json"; }

PlanSettings LoadSettings(const std::string& path, std::optional<PlaceChoice>* choice) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  return SettingsFromJson(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), FullPath(path),
      choice);
}

void SaveSettings(const std::string& path, const PlanSettings& settings) {
  const std::string json = SettingsToJson(settings);
  WriteFileAtomically(path,
                      std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

}  // namespace l5::planning

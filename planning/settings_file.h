// The plan's settings as a small JSON file beside its flash file, so that a
// plan can be opened again for editing and plans can be scripted.
//
/// {
///   "year": 2027,
///   "place": "Санкт-Петербург",                           // optional, see places.h
///   "location": {"latitude": 59.94, "longitude": 30.31},  // needed without a place
///   "zone": "Europe/Moscow",                              // a zone of the tz database
///   "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none" | "european"},
///                 // "zone" or "time_zone", not both; neither takes the place's zone
///   "holidays": ["RU", "12-31", "2027-05-10"],            // optional, none by default
///   "channels": [   // up to three, channel 1 first; those left out are off
///     {"mode": "off" | "dusk_to_dawn" | "fixed",           // needed
///      "on_offset_minutes": 0, "off_offset_minutes": 0,    // for dusk_to_dawn
///      "depression_degrees": 0.833,                        // for dusk_to_dawn
///      "on": "18:00", "off": "06:00",                      // for fixed
///      "night_cut_off": {"from": "01:00", "to": "05:00",   // none by default
///                        "nights": ["sun", "mon", "tue", "wed", "thu"]},
///      "exceptions": [{"from": "2027-12-31", "to": "2028-01-01", "state": "on" | "off"}],
///      "days": ["fri", "sat", "holidays"]}
///   ]
/// }
///
/// A file needs only what differs from the defaults shown: in a channel only
/// "mode"; "night_cut_off" (or null: none) needs "from" and "to", its
/// "nights" being every night when left out; an exception needs all three.
/// A field the format does not know is refused, named with the known one it
/// is likely meant to be, never passed over.
///
/// The nights and days (night_rules.h): weekdays are mon, tue, wed, thu, fri,
/// sat, sun, just so. "nights" names the nights of the cut-off by their
/// evenings' weekdays. "days" names the days a channel works, weekdays and
/// "holidays"; left out, or naming every weekday, it is every day. The
/// holidays are "MM-DD" (every year), "YYYY-MM-DD" (that date) and "RU" (the
/// non-working public holidays of Russia's Labour Code).
///
/// A place without a location is looked up (PlaceNamed) for its coordinates
/// and, without "zone" or "time_zone", its zone; beside a location it only
/// names it. The settings written always hold the location and the zone, so
/// that the plan does not change when the town data does, and every field of
/// the three channels whatever their mode, so that switching a channel's mode
/// and back keeps what was set for the other; also "holidays", empty or not,
/// and "nights" and "days" where they are not every night and day.
#pragma once

#include "conversion/errors.h"
#include "planning/places.h"
#include "planning/plan_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace l5::planning {

/// Settings that cannot be read or are out of range. Out of range, the error
/// carries the problem for the front end to word; its text then only says
/// that something is.
class SettingsError : public Error {
 public:
  using Error::Error;
  SettingsError(const std::string& message, const PlanProblem& problem)
      : Error(message), problem_(problem) {}
  const char* Kind() const noexcept override { return "SettingsError"; }
  const std::optional<PlanProblem>& Problem() const noexcept { return problem_; }

 private:
  std::optional<PlanProblem> problem_;
};

/// Where and why a settings file is not JSON text at all, for the front end
/// to word: the first thing wrong, at a line and a column as an editor
/// counts them (characters, from 1).
struct SettingsSyntax {
  enum class Cause {
    NotUtf8,        ///< `byte` starts no UTF-8 character (another code page)
    Empty,          ///< nothing but white space
    MissingComma,   ///< a value follows another with no comma between
    MissingColon,   ///< a name in an object is not followed by ":"
    TrailingComma,  ///< a comma (where the position points) before "}" or "]"
    UnclosedText,   ///< a text in quotes that the line or the file ends in
    UnexpectedEnd,  ///< the file ends inside an object or a list
    AfterEnd,       ///< `found` follows the settings' closing "}"
    Unexpected,     ///< `found` cannot stand where it does
  };
  /// What the place called for (for MissingComma, UnexpectedEnd, AfterEnd
  /// and Unexpected).
  enum class Expected {
    Nothing,           ///< the end of the file
    Settings,          ///< "{", the settings' start
    Name,              ///< a name in quotes
    NameOrObjectEnd,   ///< a name in quotes or "}"
    Colon,             ///< ":"
    Value,             ///< a value
    ValueOrListEnd,    ///< a value or "]"
    CommaOrObjectEnd,  ///< "," or "}"
    CommaOrListEnd,    ///< "," or "]"
  };
  Cause cause = Cause::Unexpected;
  Expected expected = Expected::Nothing;
  int line = 1;
  int column = 1;
  /// What stands at the position, as in the file (cut short when long):
  /// the value after a missing comma or colon, the token not expected.
  std::string found;
  std::uint8_t byte = 0;  ///< NotUtf8's byte

  bool operator==(const SettingsSyntax&) const = default;
};

/// A settings file that is not JSON text; its text says where in English.
class SettingsSyntaxError : public SettingsError {
 public:
  SettingsSyntaxError(std::string path, SettingsSyntax syntax);
  const char* Kind() const noexcept override { return "SettingsSyntaxError"; }
  const SettingsSyntax& Syntax() const noexcept { return syntax_; }
  /// The file's full path.
  const std::string& Path() const noexcept { return path_; }

 private:
  std::string path_;
  SettingsSyntax syntax_;
};

/// Where `text` first fails to be UTF-8 JSON, if it does.
std::optional<SettingsSyntax> SyntaxProblemIn(std::string_view text);

std::string SettingsToJson(const PlanSettings& settings);

/// Throws SettingsError naming what is wrong (SettingsSyntaxError for text
/// that is not UTF-8 JSON); `name` goes into the message. `choice`, when
/// given, says which town a place that fitted several was taken as
/// (PlaceNamed), and is empty otherwise.
PlanSettings SettingsFromJson(std::string_view json, const std::string& name,
                              std::optional<PlaceChoice>* choice = nullptr);

/// Where the settings of the flash file at `flashPath` are kept.
std::string SettingsPathFor(const std::string& flashPath);

PlanSettings LoadSettings(const std::string& path, std::optional<PlaceChoice>* choice = nullptr);
void SaveSettings(const std::string& path, const PlanSettings& settings);

}  // namespace l5::planning

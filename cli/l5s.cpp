// l5s: the conversion from the command line, for scripts and for machines
// without a display.
#include "cli/check_report.h"
#include "cli/console.h"
#include "cli/day_table.h"
#include "cli/hours_report.h"
#include "cli/plan_report.h"
#include "cli/problem_text.h"
#include "cli/safe_text.h"
#include "cli/sites.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/save_plan.h"
#include "conversion/system_strings.h"
#include "planning/burning_hours.h"
#include "planning/places.h"
#include "planning/plan_check.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/settings_limits.h"
#include "planning/site_list.h"
#include "planning/year_builder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace l5 {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Command {
  std::string_view name;
  std::string_view usage;  ///< its line of the usage text
  std::string_view help;   ///< what it does, for `l5s COMMAND --help`
};

constexpr Command kCommands[] = {
    {"convert", "l5s convert FLASH PLAN                 turn a flash file into a timer plan file",
     "  convert FLASH PLAN  Read FLASH, fold identical days and write PLAN. PLAN is\n"
     "                      replaced only once it is complete. The header of PLAN\n"
     "                      records FLASH exactly as given.\n"},
    {"show", "l5s show [--json] [--year YEAR] PLAN   check a timer plan file and list its days",
     "  show PLAN           Verify every check byte, count and offset of PLAN, then\n"
     "                      print its flash file path and each distinct day list:\n"
     "                      its offset, the days using it and its switch points.\n"
     "                      Control characters and bytes that are not UTF-8 in the\n"
     "                      path print as escapes (\\x1b, \\n, \\u0085, \\xff).\n"
     "       --json         The same as JSON, the path as it is.\n"
     "       --year YEAR    Give each day its calendar date in a plan for YEAR\n"
     "                      (1901 to 2099): day 0 is 1 January; in a common year\n"
     "                      day 365 repeats 31 December.\n"},
    {"plan",
     "l5s plan [--force] SETTINGS.json FLASH make a flash file from plan settings\n"
     "       l5s plan --table|--csv SETTINGS.json   print the plan's days instead",
     "  plan SETTINGS FLASH Build the flash file for the plan settings (JSON, as the\n"
     "                      stand-in plan editor writes them) and keep a copy of the\n"
     "                      settings beside it, as FLASH.plan.json; both change or\n"
     "                      neither does. A FLASH without settings beside it was\n"
     "                      made elsewhere: only --force replaces it.\n"
     "       --table        Write nothing; print each day of the plan with the times\n"
     "                      each channel is on, as the timer will switch them.\n"
     "       --csv          The same as CSV: day,date,channel,on,off, one row for\n"
     "                      each stretch a channel is on.\n"},
    {"show-flash", "l5s show-flash [--year YEAR] [--csv] FLASH   print a flash file's days",
     "  show-flash FLASH    Read any flash file and print each of its days with the\n"
     "                      times each channel is on, read as the timer reads them.\n"
     "       --year YEAR    Give each day its date in a plan for YEAR.\n"
     "       --csv          The same as CSV.\n"},
    {"check",
     "l5s check (--place NAME | --location LAT,LON --zone ZONE|--utc-offset +HH:MM)\n"
     "                 [--year YEAR] [--depression DEG] [--channel N] [--tolerance MIN]\n"
     "                 [--json] FILE   compare a plan with dusk and dawn at a place",
     "  check FILE          Compare the plan of FILE (a timer plan file or a flash\n"
     "                      file, told apart by their content) with dusk and dawn\n"
     "                      at a place: for each channel that switches on in the\n"
     "                      evening and off in the morning, each night's first\n"
     "                      switch-on against dusk and last switch-off against\n"
     "                      dawn, in minutes (plan minus sky: - early, + late),\n"
     "                      month by month, and the worst of the year. A night\n"
     "                      belongs to its evening's date, from 12:00 to 12:00; a\n"
     "                      cut-off inside it is no difference. A dark night the\n"
     "                      channel leaves unlit, or one it lights without\n"
     "                      darkness, counts its minutes. Exit status 1 when a\n"
     "                      difference is beyond the tolerance or no channel is\n"
     "                      on from evening to morning.\n"
     "       --place NAME   The town, with its coordinates and zone:\n"
     "                      \"Санкт-Петербург\", \"Kirovsk, Murmansk\".\n"
     "       --location LAT,LON  Coordinates in degrees, north and east positive,\n"
     "                      instead, with --zone ZONE (a zone of the tz\n"
     "                      database, \"Europe/Moscow\") or --utc-offset +HH:MM\n"
     "                      (a fixed offset, no daylight saving).\n"
     "       --year YEAR    The plan's year. Without it, that of the settings kept\n"
     "                      beside a flash file (FILE.plan.json), else the year\n"
     "                      a plan begun today is for.\n"
     "       --depression DEG  The Sun's depression at dusk and dawn, -5 to 18\n"
     "                      degrees (0.833, sunset and sunrise; 6, civil).\n"
     "       --channel N    Compare channel N (1 to 3) alone.\n"
     "       --tolerance MIN  The largest difference that passes, in whole\n"
     "                      minutes (5).\n"
     "       --json         The same as JSON.\n"},
    {"hours", "l5s hours [--json] [--year YEAR] FILE  the hours each channel is on, and its energy",
     "  hours FILE          Sum the hours each channel of the plan is on, month by\n"
     "                      month and for the year, counting the year's own days\n"
     "                      (not the repeated 31 December of a common year). FILE\n"
     "                      is plan settings, a flash file or a timer plan file,\n"
     "                      told apart by their content. From the settings (FILE,\n"
     "                      or those kept beside a flash file): each channel's\n"
     "                      energy in kWh where it has a load_kw, and what its\n"
     "                      night cut-off saves against the same channel without.\n"
     "       --year YEAR    The plan's year, for a flash file or a timer plan file\n"
     "                      without settings; else as check finds it.\n"
     "       --json         The same as JSON.\n"},
    {"sites", "l5s sites [--jobs N] SITES.csv TEMPLATE.json OUTDIR  plans for many timers at once",
     "  sites SITES TEMPLATE OUTDIR  For each site of the list SITES (CSV with a\n"
     "                      header: name, then place, or latitude and longitude\n"
     "                      with zone or utc_offset; optional year and template,\n"
     "                      another settings file relative to SITES), the\n"
     "                      settings of TEMPLATE at the site's place: write\n"
     "                      OUTDIR/NAME.bin with its settings beside it, as plan\n"
     "                      does, and OUTDIR/NAME.l5s, as convert does. Then\n"
     "                      OUTDIR/summary.csv: a row a site, in the list's order,\n"
     "                      with its status, place, year, each channel's hours and\n"
     "                      the kWh of the channels with a load. A site that fails\n"
     "                      writes nothing and is named on standard error with its\n"
     "                      line; the others go on, and the exit status is 1.\n"
     "       --jobs N       Make N plans at a time (the number of processors).\n"},
};

constexpr std::string_view kAbout =
    "l5s converts the year schedule of a flash file into the timer plan file\n"
    "(.l5s) that the Lumagon-5 street lighting timer loads, and checks such files.\n";

constexpr std::string_view kConventions =
    "Options may come before or after the files; \"--\" ends them, so that a file\n"
    "name may start with \"-\". \"l5s COMMAND --help\" describes one command.\n"
    "Exit status: 0 on success, 1 on an error, 2 on wrong usage.\n";

std::string UsageText(const Command* only = nullptr) {
  std::string text;
  for (const Command& command : kCommands) {
    if (only != nullptr && &command != only) continue;
    text += text.empty() ? "Usage: " : "       ";
    text += std::string(command.usage) + "\n";
  }
  if (only == nullptr) text += "       l5s --help | --version\n";
  return text;
}

std::string HelpText(const Command* only = nullptr) {
  std::string text = UsageText(only) + "\n";
  if (only == nullptr) text += std::string(kAbout) + "\n";
  for (const Command& command : kCommands) {
    if (only == nullptr || &command == only) text += std::string(command.help);
  }
  return text + "\n" + std::string(kConventions);
}

// Prints a message for a person: whatever it quotes from a path or a file
// stays on one line and cannot drive the terminal.
int Fail(const std::string& message) {
  WriteErr("l5s: " + SafeText(message) + "\n");
  return kFailed;
}

int Usage(const std::string& problem, const Command* command = nullptr) {
  const std::string more = command ? "l5s " + std::string(command->name) + " --help" : "l5s --help";
  WriteErr("l5s: " + SafeText(problem) + "\n" + UsageText(command) + "Try \"" + more +
           "\" for more.\n");
  return kUsage;
}

int Print(const std::string& text) {
  if (!WriteOut(text)) return Fail("cannot write the output");
  return kOk;
}

// A command's words after its name: options anywhere until "--", files in
// order. A lone "-" is a file name. --help wins over a wrong word beside it:
// whoever asks for help is still finding out how the command goes.
struct Arguments {
  std::vector<std::string> files;
  bool help = false;
  bool json = false;
  bool table = false;
  bool csv = false;
  bool force = false;
  std::optional<int> year;
  // check's
  std::optional<std::string> place;
  std::optional<std::pair<double, double>> location;
  std::optional<std::string> zone;
  std::optional<int> utcOffset;  ///< minutes
  std::optional<double> depression;
  std::optional<int> channel;  ///< 0 to 2
  std::optional<int> tolerance;
  std::optional<int> jobs;
  std::string problem;  ///< the first thing that is wrong, if any
};

std::optional<int> ParseWhole(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> ParseYear(std::string_view text) {
  return ParseWhole(text, planning::kFirstPlanYear, planning::kLastPlanYear);
}

// A decimal number as people type one, with a point: "59.94", "-0.5".
std::optional<double> ParseDegrees(std::string_view text, double lowest, double highest) {
  if (text.empty() || text.size() > 32 || text.find_first_not_of("+-.0123456789") != text.npos) {
    return std::nullopt;
  }
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= lowest) ||
      !(value <= highest)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::pair<double, double>> ParseLocation(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == text.npos) return std::nullopt;
  const auto latitude = ParseDegrees(text.substr(0, comma), -90, 90);
  const auto longitude = ParseDegrees(text.substr(comma + 1), -180, 180);
  if (!latitude || !longitude) return std::nullopt;
  return std::pair{*latitude, *longitude};
}

Arguments Parse(const Command& command, const std::vector<std::string>& args) {
  Arguments parsed;
  auto problem = [&parsed](std::string text) {
    if (parsed.problem.empty()) parsed.problem = std::move(text);
  };
  const bool isShow = command.name == "show";
  const bool isPlan = command.name == "plan";
  const bool isShowFlash = command.name == "show-flash";
  const bool isCheck = command.name == "check";
  const bool isHours = command.name == "hours";
  const bool isSites = command.name == "sites";
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option's value: after "=" or as the next word.
    std::string_view value;
    auto takes = [&](std::string_view name) {
      if (arg == name) {
        if (i + 1 < args.size()) value = args[++i];
        return true;
      }
      if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
          arg[name.size()] == '=') {
        value = std::string_view(arg).substr(name.size() + 1);
        return true;
      }
      return false;
    };
    if (!options || arg.size() < 2 || arg[0] != '-') {
      parsed.files.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (isShow && arg == "--json") {
      parsed.json = true;
    } else if (isPlan && arg == "--force") {
      parsed.force = true;
    } else if (isPlan && arg == "--table") {
      parsed.table = true;
    } else if ((isPlan || isShowFlash) && arg == "--csv") {
      parsed.csv = true;
    } else if ((isCheck || isHours) && arg == "--json") {
      parsed.json = true;
    } else if ((isShow || isShowFlash || isCheck || isHours) && takes("--year")) {
      parsed.year = ParseYear(value);
      if (!parsed.year) problem("--year takes a year from 1901 to 2099");
    } else if (isCheck && takes("--place")) {
      parsed.place = std::string(value);
      if (value.empty()) problem("--place takes the name of a town");
    } else if (isCheck && takes("--location")) {
      parsed.location = ParseLocation(value);
      if (!parsed.location) {
        problem(
            "--location takes LAT,LON in degrees: a latitude from -90 to 90 and a "
            "longitude from -180 to 180");
      }
    } else if (isCheck && takes("--zone")) {
      parsed.zone = std::string(value);
      if (value.empty()) problem("--zone takes a zone of the tz database, e.g. Europe/Moscow");
    } else if (isCheck && takes("--utc-offset")) {
      parsed.utcOffset = planning::ParseUtcOffset(value);
      if (!parsed.utcOffset) problem("--utc-offset takes +HH:MM or -HH:MM, at most 14 hours");
    } else if (isCheck && takes("--depression")) {
      parsed.depression = ParseDegrees(value, -5, 18);
      if (!parsed.depression) problem("--depression takes degrees from -5 to 18");
    } else if (isCheck && takes("--channel")) {
      const auto channel = ParseWhole(value, 1, kChannels);
      if (channel) parsed.channel = *channel - 1;
      if (!channel) problem("--channel takes 1, 2 or 3");
    } else if (isSites && takes("--jobs")) {
      parsed.jobs = ParseWhole(value, 1, 256);
      if (!parsed.jobs) problem("--jobs takes a number of plans at a time, 1 to 256");
    } else if (isCheck && takes("--tolerance")) {
      parsed.tolerance = ParseWhole(value, 0, std::numeric_limits<int>::max());
      if (!parsed.tolerance) problem("--tolerance takes whole minutes, 0 or more");
    } else {
      problem("unknown option \"" + arg + "\" for " + std::string(command.name));
    }
  }
  return parsed;
}

int Convert(const std::string& flash, const std::string& plan) {
  // The window says nothing about a missing flash file; a script must know.
  if (!FileExists(flash)) return Fail("flash file \"" + FullPath(flash) + "\" does not exist");
  SavePlan(plan, flash);
  return kOk;
}

int Show(const std::string& plan, bool json, std::optional<int> year) {
  const TPlanFileContents contents = ReadPlanFile(plan);
  std::ostringstream text;
  if (json) {
    PrintPlanJson(contents, text, year);
  } else {
    PrintPlanReport(contents, text, year);
  }
  return Print(text.str());
}

// Settings out of range come with the problem, worded here.
planning::PlanSettings LoadSettings(const std::string& path) {
  try {
    return planning::LoadSettings(path);
  } catch (const planning::SettingsError& error) {
    if (!error.Problem()) throw;
    throw std::runtime_error("Invalid plan settings \"" + FullPath(path) +
                             "\": settings: " + ProblemText(*error.Problem()));
  }
}

int Plan(const std::string& settings, const std::string& flash, bool force) {
  if (SameFile(settings, flash)) {
    return Fail("the flash file \"" + FullPath(flash) + "\" is the settings file itself");
  }
  if (!force && planning::MadeElsewhere(flash)) {
    return Fail("flash file \"" + FullPath(flash) + "\" has no settings beside it (\"" +
                FullPath(planning::SettingsPathFor(flash)) +
                "\"), so it was made elsewhere; --force replaces it");
  }
  planning::WritePlan(flash, LoadSettings(settings));
  return kOk;
}

int PrintDays(const TYearPlan& plan, bool csv, std::optional<int> year) {
  const auto days = planning::PlanOnTimes(plan);
  std::ostringstream text;
  if (csv) {
    planning::PrintDayCsv(days, text, year);
  } else {
    PrintDayTable(days, text, year);
  }
  return Print(text.str());
}

int PlanTable(const std::string& settingsPath, bool csv) {
  const planning::PlanSettings settings = LoadSettings(settingsPath);
  return PrintDays(planning::BuildYearPlan(settings), csv, settings.year);
}

int ShowFlash(const std::string& flash, bool csv, std::optional<int> year) {
  TYearPlan plan;
  TStateCodes states;
  ReadFlashFile(flash, plan, states);
  return PrintDays(plan, csv, year);
}

// Today's date on the local clock.
planning::PlanDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// A timer plan file begins with its header's length, a check byte of it and
// the path's length, which the header's length exceeds by 4. A flash file
// begins with the offset of its events, 32 bits: for its two high bytes to
// pass as those, the events would lie 16 MB or more into the file.
bool LooksLikePlanFile(const std::string& path) {
  const std::vector<std::uint8_t> head = ReadWholeFile(path, 4);
  return head.size() == 4 && head[2] == CheckByte(head.data(), 2) &&
         head[3] + 4u == (head[0] | static_cast<unsigned>(head[1]) << 8);
}

int Check(const Arguments& parsed, const Command& command) {
  if (parsed.place && parsed.location) {
    return Usage("--place and --location do not go together", &command);
  }
  if (!parsed.place && !parsed.location) {
    return Usage("check needs the place: --place NAME or --location LAT,LON", &command);
  }
  if (parsed.place && (parsed.zone || parsed.utcOffset)) {
    return Usage(std::string(parsed.zone ? "--zone" : "--utc-offset") +
                     " goes with --location; a --place has its own zone",
                 &command);
  }
  if (parsed.location && parsed.zone && parsed.utcOffset) {
    return Usage("--zone and --utc-offset do not go together", &command);
  }
  if (parsed.location && !parsed.zone && !parsed.utcOffset) {
    return Usage("--location needs --zone ZONE or --utc-offset +HH:MM", &command);
  }
  if (parsed.files.size() != 1) {
    return Usage("check takes one timer plan file or flash file", &command);
  }
  const std::string& file = parsed.files[0];

  planning::Sky sky;
  CheckHeading heading;
  if (parsed.place) {
    planning::Place place;
    try {
      place = planning::PlaceNamed(*parsed.place);
    } catch (const planning::PlaceError& error) {
      // Without the towns no name is wrong usage: the program lacks them.
      if (!planning::PlaceSearchAvailable()) throw;
      return Usage(std::string("--place: ") + error.what(), &command);
    }
    sky.latitude = place.latitude;
    sky.longitude = place.longitude;
    sky.zone = planning::NamedZone(place.zone);
    heading.place = planning::Describe(place);
  } else {
    std::tie(sky.latitude, sky.longitude) = *parsed.location;
    if (parsed.zone) {
      sky.zone = planning::NamedZone(*parsed.zone);
      if (const auto problem = planning::ProblemInZone(sky.zone)) {
        if (!planning::NamedZonesAvailable()) return Fail(*problem);
        return Usage("--zone: " + *problem, &command);
      }
    } else {
      sky.zone = planning::TimeZone(*parsed.utcOffset);
    }
  }
  if (parsed.depression) sky.depression = *parsed.depression;

  TYearPlan plan;
  bool flash = false;
  if (LooksLikePlanFile(file)) {
    // The flash file path in its header is only a record: nothing is read
    // from there.
    plan = planning::YearPlanOf(ReadPlanFile(file));
  } else {
    TStateCodes states;
    ReadFlashFile(file, plan, states);
    flash = true;
  }

  int year = 0;
  const std::string settingsPath = planning::SettingsPathFor(file);
  if (parsed.year) {
    year = *parsed.year;
    heading.yearFrom = CheckHeading::YearFrom::Given;
  } else if (flash && FileExists(settingsPath)) {
    try {
      year = LoadSettings(settingsPath).year;
    } catch (const std::exception& error) {
      return Fail(std::string(error.what()) + "; give the plan's year with --year");
    }
    heading.yearFrom = CheckHeading::YearFrom::Settings;
  } else {
    year = planning::NewPlanYear(Today());
    heading.yearFrom = CheckHeading::YearFrom::Today;
  }

  const planning::PlanCheck check =
      planning::CheckPlan(plan, year, sky, parsed.tolerance.value_or(5), parsed.channel);
  std::ostringstream text;
  if (parsed.json) {
    PrintCheckJson(check, heading, text);
  } else {
    PrintCheckReport(check, heading, text);
  }
  const int printed = Print(text.str());
  if (printed != kOk) return printed;
  return check.withinTolerance ? kOk : kFailed;
}

// Plan settings are JSON: an object, whose first character is "{". A flash
// file begins with the 32-bit offset of its events, and a timer plan file
// with its header's length; neither begins with that and white space.
bool LooksLikeSettings(const std::string& path) {
  for (const std::uint8_t byte : ReadWholeFile(path, 64)) {
    if (byte == '{') return true;
    if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n') return false;
  }
  return false;
}

int Hours(const Arguments& parsed, const Command& command) {
  if (parsed.files.size() != 1) {
    return Usage("hours takes one settings file, flash file or timer plan file", &command);
  }
  const std::string& file = parsed.files[0];
  HoursReport report;
  std::optional<planning::PlanSettings> settings;
  TYearPlan plan;
  if (LooksLikePlanFile(file)) {
    plan = planning::YearPlanOf(ReadPlanFile(file));
  } else if (LooksLikeSettings(file)) {
    settings = LoadSettings(file);
    plan = planning::BuildYearPlan(*settings);
  } else {
    TStateCodes states;
    ReadFlashFile(file, plan, states);
    if (FileExists(planning::SettingsPathFor(file))) {
      settings = LoadSettings(planning::SettingsPathFor(file));
    }
  }
  if (parsed.year) {
    report.year = *parsed.year;
    report.yearFrom = "given";
  } else if (settings) {
    report.year = settings->year;
    report.yearFrom = "settings";
  } else {
    report.year = planning::NewPlanYear(Today());
    report.yearFrom = "today";
  }
  report.hours = planning::HoursOf(planning::PlanOnTimes(plan), report.year);
  if (settings) {
    for (int channel = 0; channel < kChannels; ++channel) {
      report.loadKw[channel] = settings->channels[channel].loadKw;
    }
    report.saved = planning::CutOffSavings(*settings);
  }
  std::ostringstream text;
  if (parsed.json) {
    PrintHoursJson(report, text);
  } else {
    PrintHoursReport(report, text);
  }
  return Print(text.str());
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("no command given");
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "--version") {
    if (args.size() > 1) return Usage(first + " takes nothing after it");
    return Print(first == "--version" ? "l5s " L5_VERSION "\n" : HelpText());
  }
  if (first.size() > 1 && first[0] == '-') return Usage("unknown option \"" + first + "\"");

  const Command* command = nullptr;
  for (const Command& candidate : kCommands) {
    if (candidate.name == first) command = &candidate;
  }
  if (command == nullptr) return Usage("unknown command \"" + first + "\"");

  const Arguments parsed = Parse(*command, args);
  if (parsed.help) return Print(HelpText(command));
  if (!parsed.problem.empty()) return Usage(parsed.problem, command);
  const std::vector<std::string>& files = parsed.files;
  if (command->name == "convert") {
    if (files.size() != 2)
      return Usage("convert takes a flash file and a timer plan file", command);
    return Convert(files[0], files[1]);
  }
  if (command->name == "show") {
    if (files.size() != 1) return Usage("show takes one timer plan file", command);
    return Show(files[0], parsed.json, parsed.year);
  }
  if (command->name == "show-flash") {
    if (files.size() != 1) return Usage("show-flash takes one flash file", command);
    return ShowFlash(files[0], parsed.csv, parsed.year);
  }
  if (command->name == "check") return Check(parsed, *command);
  if (command->name == "hours") return Hours(parsed, *command);
  if (command->name == "sites") {
    if (files.size() != 3) {
      return Usage("sites takes a list of sites, a settings template and a folder", command);
    }
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return RunSites(files[0], files[1], files[2],
                    parsed.jobs ? static_cast<unsigned>(*parsed.jobs) : processors);
  }
  if (parsed.table || parsed.csv) {
    if (files.size() != 1) return Usage("plan --table and --csv take one settings file", command);
    return PlanTable(files[0], parsed.csv);
  }
  if (files.size() != 2) return Usage("plan takes a settings file and a flash file", command);
  return Plan(files[0], files[1], parsed.force);
}

int Main(const std::vector<std::string>& args) {
  try {
    return Run(args);
  } catch (const std::exception& error) {
    // The library's messages quote paths and file contents as they are.
    return Fail(error.what());
  }
}

}  // namespace
}  // namespace l5

// On Windows the arguments come from the UTF-16 command line: argv has
// passed through the ANSI code page, which maps characters it lacks to
// look-alikes ("café" to "cafe") and so names another file.
int main(int argc, char** argv) { return l5::Main(l5::ProgramArguments(argc, argv)); }

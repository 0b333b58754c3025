// l5s: the conversion from the command line, for scripts and for machines
// without a display.
#include "cli/check_report.h"
#include "cli/console.h"
#include "cli/day_table.h"
#include "cli/error_text.h"
#include "cli/hours_report.h"
#include "cli/messages.h"
#include "cli/place_choice_text.h"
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
#include "planning/file_kind.h"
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

// The exit statuses scripts go by. kConventions words the same numbers for the user, so the two
// must change together.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The usage and help texts are the catalogue's msgids, translated where
// they are printed.
struct Command {
  // Run looks the command up by this name, and Parse compares it again to decide which options are
  // allowed, so a new name needs its place in both.
  std::string_view name;
  const char* usage;  ///< its line of the usage text
  const char* help;   ///< what it does, for `l5s COMMAND --help`
};

// Each usage text starts at "l5s", because UsageText puts the label or its indentation before it;
// further lines of the same text carry their own spaces.
constexpr Command kCommands[] = {
    {"convert",
     N_("l5s convert FLASH PLAN                 turn a flash file into a timer plan file"),
     N_("  convert FLASH PLAN  Read FLASH, fold identical days and write PLAN. PLAN is\n"
        "                      replaced only once it is complete. The header of PLAN\n"
        "                      records FLASH exactly as given.\n")},
    {"show", N_("l5s show [--json] [--year YEAR] PLAN   check a timer plan file and list its days"),
     N_("  show PLAN           Verify every check byte, count and offset of PLAN, then\n"
        "                      print its flash file path and each distinct day list:\n"
        "                      its offset, the days using it and its switch points.\n"
        "                      Control characters and bytes that are not UTF-8 in the\n"
        "                      path print as escapes (\\x1b, \\n, \\u0085, \\xff).\n"
        "       --json         The same as JSON, the path as it is.\n"
        "       --year YEAR    Give each day its calendar date in a plan for YEAR\n"
        "                      (1901 to 2099): day 0 is 1 January; in a common year\n"
        "                      day 365 repeats 31 December.\n")},
    {"plan",
     N_("l5s plan [--force] SETTINGS.json FLASH make a flash file from plan settings\n"
        "       l5s plan --table|--csv SETTINGS.json   print the plan's days instead"),
     N_("  plan SETTINGS FLASH Build the flash file for the plan settings (JSON, as the\n"
        "                      stand-in plan editor writes them) and keep a copy of the\n"
        "                      settings beside it, as FLASH.plan.json; both change or\n"
        "                      neither does. A FLASH without settings beside it was\n"
        "                      made elsewhere: only --force replaces it.\n"
        "       --table        Write nothing; print each day of the plan with the times\n"
        "                      each channel is on, as the timer will switch them.\n"
        "       --csv          The same as CSV: day,date,channel,on,off, one row for\n"
        "                      each stretch a channel is on.\n")},
    {"show-flash", N_("l5s show-flash [--year YEAR] [--csv] FLASH   print a flash file's days"),
     N_("  show-flash FLASH    Read any flash file and print each of its days with the\n"
        "                      times each channel is on, read as the timer reads them.\n"
        "       --year YEAR    Give each day its date in a plan for YEAR.\n"
        "       --csv          The same as CSV.\n")},
    {"check",
     N_("l5s check (--place NAME | --location LAT,LON --zone ZONE|--utc-offset +HH:MM)\n"
        "                 [--year YEAR] [--depression DEG] [--channel N] [--tolerance MIN]\n"
        "                 [--settings SETTINGS.json|-] [--json] FILE\n"
        "                                        compare a plan with dusk and dawn at a place"),
     N_("  check FILE          Compare the plan of FILE (a timer plan file or a flash\n"
        "                      file, told apart by their content) with dusk and dawn\n"
        "                      at a place: for each channel that switches on in the\n"
        "                      evening and off in the morning, each night's first\n"
        "                      switch-on against dusk and last switch-off against\n"
        "                      dawn, in minutes (plan minus sky: - early, + late),\n"
        "                      month by month, and the worst of the year. A night\n"
        "                      belongs to its evening's date, from 12:00 to 12:00; a\n"
        "                      cut-off inside it is no difference. A dark night the\n"
        "                      channel leaves unlit, or one it lights without\n"
        "                      darkness, counts its minutes. With the plan's\n"
        "                      settings what they ask of a channel is no difference:\n"
        "                      offsets, a cut-off even past dawn, days, date\n"
        "                      exceptions, fixed times; without, a cut-off cannot\n"
        "                      be told from a fault.\n"
        "                      Exit status 1 when a difference is beyond the\n"
        "                      tolerance or no channel is on from evening to\n"
        "                      morning.\n"
        "       --place NAME   The town, with its coordinates and zone:\n"
        "                      \"Санкт-Петербург\", \"Kirovsk, Murmansk\".\n"
        "       --location LAT,LON  Coordinates in degrees, north and east positive,\n"
        "                      instead, with --zone ZONE (a zone of the tz\n"
        "                      database, \"Europe/Moscow\") or --utc-offset +HH:MM\n"
        "                      (a fixed offset, no daylight saving).\n"
        "       --settings SETTINGS.json  The plan's settings (\"-\": read from\n"
        "                      standard input); without it, a flash file's kept\n"
        "                      beside it (FILE.plan.json), if any.\n"
        "       --year YEAR    The plan's year. Without it, that of the settings,\n"
        "                      else the year a plan begun today is for.\n"
        "       --depression DEG  The Sun's depression at dusk and dawn, -5 to 18\n"
        "                      degrees (0.833, sunset and sunrise; 6, civil); given,\n"
        "                      it is also each channel's in the settings.\n"
        "       --channel N    Compare channel N (1 to 3) alone.\n"
        "       --tolerance MIN  The largest difference that passes, in whole\n"
        "                      minutes (5).\n"
        "       --json         The same as JSON.\n")},
    {"hours",
     N_("l5s hours [--json] [--year YEAR] FILE  the hours each channel is on, and its energy"),
     N_("  hours FILE          Sum the hours each channel of the plan is on, month by\n"
        "                      month and for the year, counting the year's own days\n"
        "                      (not the repeated 31 December of a common year). FILE\n"
        "                      is plan settings, a flash file or a timer plan file,\n"
        "                      told apart by their content. From the settings (FILE,\n"
        "                      or those kept beside a flash file): each channel's\n"
        "                      energy in kWh where it has a load_kw, and what its\n"
        "                      night cut-off saves against the same channel without.\n"
        "       --year YEAR    The plan's year, for a flash file or a timer plan file\n"
        "                      without settings; else as check finds it.\n"
        "       --json         The same as JSON.\n")},
    {"sites",
     N_("l5s sites [--jobs N] SITES.csv TEMPLATE.json OUTDIR  plans for many timers at once"),
     N_("  sites SITES TEMPLATE OUTDIR  For each site of the list SITES (CSV with a\n"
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
        "       --jobs N       Make N plans at a time (the number of processors).\n")},
};

constexpr const char* kAbout =
    N_("l5s converts the year schedule of a flash file into the timer plan file\n"
       "(.l5s) that the Lumagon-5 street lighting timer loads, and checks such files.\n");

constexpr const char* kConventions =
    N_("Options may come before or after the files; \"--\" ends them, so that a file\n"
       "name may start with \"-\". \"l5s COMMAND --help\" describes one command.\n"
       "Exit status: 0 done; 1 refused or failed (a file missing, of the wrong kind or\n"
       "damaged, settings that are wrong, a town or zone not found, a check beyond its\n"
       "tolerance); 2 wrong usage (the command line itself).\n");

// With a null `only` the text lists all the commands and the program's own options; otherwise just
// that command. The comparison is by address, so `only` must point into kCommands: a pointer to a
// copy would match nothing and leave the text empty.
std::string UsageText(const Command* only = nullptr) {
  std::string text;
  for (const Command& command : kCommands) {
    if (only != nullptr && &command != only) continue;
    // The translation of "Usage: " keeps its width, so that the lines after
    // the first stand under the first.
    text += text.empty() ? Tr("Usage: ") : "       ";
    text += std::string(Tr(command.usage)) + "\n";
  }
  if (only == nullptr) text += "       l5s --help | --version\n";
  return text;
}

// Puts the usage lines first, then the descriptions, then the conventions, which also close the
// help of a single command. kAbout appears just in the help of the whole program. `only` follows
// the same rule as in UsageText.
std::string HelpText(const Command* only = nullptr) {
  std::string text = UsageText(only) + "\n";
  if (only == nullptr) text += std::string(Tr(kAbout)) + "\n";
  for (const Command& command : kCommands) {
    if (only == nullptr || &command == only) text += Tr(command.help);
  }
  return text + "\n" + Tr(kConventions);
}

// Prints a message for a person: whatever it quotes from a path or a file
// stays on one line and cannot drive the terminal.
int Fail(const std::string& message) {
  WriteErr("l5s: " + SafeText(message) + "\n");
  return kFailed;
}

// Differs from Fail in its status, 2, and in the usage lines it adds: those of `command`, or of
// all commands when it is null. Only the problem goes through SafeText, as it may quote an
// argument; the usage text has line ends that must stay.
int Usage(const std::string& problem, const Command* command = nullptr) {
  const std::string more = command ? "l5s " + std::string(command->name) + " --help" : "l5s --help";
  WriteErr("l5s: " + SafeText(problem) + "\n" + UsageText(command) +
           Format(Tr("Try \"%s\" for more.\n"), {more}));
  return kUsage;
}

// Show, PrintDays, Check and Hours build their whole output in memory and hand it over here, so an
// error thrown while it is being made leaves standard output empty. A failed write gives status 1,
// so that a script does not take part of a listing for all of it.
int Print(const std::string& text) {
  if (!WriteOut(text)) return Fail(Tr("cannot write the output"));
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
  // Empty when --year was not given and also when its value was refused. `problem` tells the two
  // apart, and Run looks at it before a command sees the options.
  std::optional<int> year;
  // check's
  std::optional<std::string> place;
  // Latitude first, then longitude, in degrees; Check unpacks the pair in this order.
  std::optional<std::pair<double, double>> location;
  std::optional<std::string> zone;
  std::optional<int> utcOffset;  ///< minutes
  std::optional<double> depression;
  // Counted from 0, while the user and the messages count from 1.
  std::optional<int> channel;  ///< 0 to 2
  std::optional<int> tolerance;
  /// The plan's settings file; "-" for standard input.
  std::optional<std::string> settings;
  std::optional<int> jobs;
  std::string problem;  ///< the first thing that is wrong, if any
};

// Both limits are included, and the whole text must be the number. from_chars stops at the first
// character it cannot use, and `end` shows whether anything was left: "12x" reads as 12 with the x
// over, so nothing is returned. Spaces and a leading plus sign are refused too, and a number too
// large for an int is an error and does not wrap.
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
  // Only signs, digits and points get as far as from_chars, which would otherwise also read an
  // exponent, "inf" or "nan".
  if (text.empty() || text.size() > 32 || text.find_first_not_of("+-.0123456789") != text.npos) {
    return std::nullopt;
  }
  // from_chars takes a minus sign but no plus, so "+59.94" needs its sign removed first.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The limits are written as negated comparisons because NaN compares false with everything: in
  // this form it would be refused, while `value < lowest` would let it through.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= lowest) ||
      !(value <= highest)) {
    return std::nullopt;
  }
  return value;
}

// Splits at the first comma, so "59.94,30.31" gives latitude 59.94 and longitude 30.31. A second
// comma, or a space after the first, ends up in the longitude's text, where ParseDegrees refuses
// it.
std::optional<std::pair<double, double>> ParseLocation(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == text.npos) return std::nullopt;
  const auto latitude = ParseDegrees(text.substr(0, comma), -90, 90);
  const auto longitude = ParseDegrees(text.substr(comma + 1), -180, 180);
  if (!latitude || !longitude) return std::nullopt;
  return std::pair{*latitude, *longitude};
}

// Starts at index 1, as args[0] is the command's own name. A wrong word is noted and the loop goes
// on, so that a --help further along is still found. An option the command does not have reaches
// the last branch as unknown. An option given twice keeps its last value.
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
    // Matches `--year 2030` and `--year=2030`, but not a longer word such as --yearly. In the
    // first form it steps `i` over the value, so each branch must test the command before it calls
    // this. The next word is taken whatever it looks like, which lets `--location -33.9,18.4` keep
    // its minus sign. When no word follows, `value` stays empty and the option's branch has to
    // refuse it.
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
    // An empty argument is shorter than two characters as well and so counts as a file name.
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
      if (!parsed.year) problem(Tr("--year takes a year from 1901 to 2099"));
    } else if (isCheck && takes("--place")) {
      parsed.place = std::string(value);
      if (value.empty()) problem(Tr("--place takes the name of a town"));
    } else if (isCheck && takes("--location")) {
      parsed.location = ParseLocation(value);
      if (!parsed.location) {
        problem(
            Tr("--location takes LAT,LON in degrees: a latitude from -90 to 90 and a "
               "longitude from -180 to 180"));
      }
    } else if (isCheck && takes("--zone")) {
      parsed.zone = std::string(value);
      if (value.empty()) problem(Tr("--zone takes a zone of the tz database, e.g. Europe/Moscow"));
    } else if (isCheck && takes("--utc-offset")) {
      parsed.utcOffset = planning::ParseUtcOffset(value);
      if (!parsed.utcOffset) problem(Tr("--utc-offset takes +HH:MM or -HH:MM, at most 14 hours"));
    } else if (isCheck && takes("--depression")) {
      parsed.depression = ParseDegrees(value, -5, 18);
      if (!parsed.depression) problem(Tr("--depression takes degrees from -5 to 18"));
    } else if (isCheck && takes("--channel")) {
      const auto channel = ParseWhole(value, 1, kChannels);
      // `--channel 2` is stored as 1. A refused value is not stored, and the problem noted below
      // keeps the command from running.
      if (channel) parsed.channel = *channel - 1;
      if (!channel) problem(Tr("--channel takes 1, 2 or 3"));
    } else if (isCheck && takes("--settings")) {
      parsed.settings = std::string(value);
      if (value.empty()) {
        problem(Tr("--settings takes a plan settings file, or - for standard input"));
      }
    } else if (isSites && takes("--jobs")) {
      parsed.jobs = ParseWhole(value, 1, 256);
      if (!parsed.jobs) problem(Tr("--jobs takes a number of plans at a time, 1 to 256"));
    } else if (isCheck && takes("--tolerance")) {
      parsed.tolerance = ParseWhole(value, 0, std::numeric_limits<int>::max());
      if (!parsed.tolerance) problem(Tr("--tolerance takes whole minutes, 0 or more"));
    } else {
      problem(Format(Tr("unknown option \"%s\" for %s"), {arg, command.name}));
    }
  }
  return parsed;
}

// ---- The kinds of file ------------------------------------------------
//
// Every command tells the files it is given by their content before it
// reads them, so that the wrong kind is named with the command that takes
// it rather than failing at some byte offset.

using planning::FileKind;

// A file refused for what it is; exit status 1 like any failure.
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A path named in a message, in the quotation marks of the language: a
// Russian sentence quotes it in guillemets like the paths its own messages
// quote.
std::string Quoted(const std::string& path) {
  // TRANSLATORS: the quotation marks around a file's path inside a message.
  const char* marks = TrC("quoted path", "\"%s\"");
  return Format(marks, {FullPath(path)});
}

// The names carry their article, so that they fit into sentences such as "seems to be %s, not %s".
// Unknown breaks out of the switch to the last return.
std::string KindName(FileKind kind) {
  switch (kind) {
    case FileKind::TimerPlan:
      return Tr("a timer plan file");
    case FileKind::Flash:
      return Tr("a flash file");
    case FileKind::Settings:
      return Tr("a plan settings file");
    case FileKind::Unknown:
      break;
  }
  return Tr("a file of no kind l5s reads");
}

// Which command reads a file of that kind.
std::string ReadBy(FileKind kind) {
  // Unknown gives an empty text, which would leave WrongKind's sentence ending in a semicolon. Its
  // callers therefore pass it only the three known kinds.
  switch (kind) {
    case FileKind::TimerPlan:
      return Tr("\"l5s show\" lists its days");
    case FileKind::Flash:
      return Tr(
          "\"l5s show-flash\" lists its days and \"l5s convert\" makes a timer plan file "
          "of it");
    case FileKind::Settings:
      return Tr("\"l5s plan\" makes a flash file of it");
    case FileKind::Unknown:
      break;
  }
  return "";
}

// The kind of the file a command is to read as `wanted` ("a flash file").
// A folder, a missing file and anything but a regular file (a named pipe, a
// device, a socket) are refused here, at once: none is waited on.
FileKind InputKind(const std::string& path, const std::string& wanted) {
  // May return Unknown. The commands refuse just the kinds they know to be wrong and let an
  // Unknown file go on to the reader, which then reports in its own words what it cannot read.
  if (IsFolder(path)) throw Refused(Format(Tr("%s is a folder, not %s"), {Quoted(path), wanted}));
  return planning::KindOfFile(path);
}

[[noreturn]] void WrongKind(const std::string& path, FileKind kind, const std::string& wanted) {
  // Refused is none of the types ErrorText looks for, so the sentence made here comes out
  // unchanged through what(), and Main ends with status 1.
  throw Refused(Format(Tr("%s seems to be %s, not %s; %s"),
                       {Quoted(path), KindName(kind), wanted, ReadBy(kind)}));
}

// The kind of what stands where a command is to write `made` ("a timer
// plan file"): nothing yet, or a regular file of a kind. A folder is
// refused here; anything else that is not a regular file is refused by
// the save itself before it writes.
std::optional<FileKind> OutputKind(const std::string& path, const std::string& made) {
  if (IsFolder(path)) throw Refused(Format(Tr("%s is a folder, not %s"), {Quoted(path), made}));
  if (!FileExists(path)) return std::nullopt;
  return planning::KindOfFile(path);
}

// A file of another kind where a command writes is somebody's work, never
// replaced, whatever the options.
[[noreturn]] void WouldReplace(const std::string& path, FileKind kind, const std::string& command,
                               const std::string& made) {
  throw Refused(Format(Tr("%s seems to be %s, not %s; %s does not replace it"),
                       {Quoted(path), KindName(kind), made, command}));
}

// Looks at both paths before anything is written: a folder, a missing flash file, the two swapped,
// a wrong source, a target that holds other work. SavePlan at the end is the one step that writes.
int Convert(const std::string& flash, const std::string& plan) {
  if (IsFolder(flash)) {
    throw Refused(Format(Tr("%s is a folder, not %s"), {Quoted(flash), Tr("a flash file")}));
  }
  // The window says nothing about a missing flash file; a script must know.
  if (!FileExists(flash)) {
    // Called for its exception alone. The reason in it tells a path with nothing there from one
    // that holds something other than a regular file. System and SystemCode go on to the message
    // below; the other reasons are thrown again with their parts, from which ErrorText words them.
    try {
      planning::KindOfFile(flash);
    } catch (const FileOpenError& error) {
      // A named pipe, a device or a socket is refused as what it is.
      if (error.Failure().reason.kind != FileReason::Kind::System &&
          error.Failure().reason.kind != FileReason::Kind::SystemCode) {
        throw;
      }
    }
    return Fail(Format(Tr("flash file %s does not exist"), {Quoted(flash)}));
  }
  const FileKind kind = planning::KindOfFile(flash);
  const std::optional<FileKind> existing = OutputKind(plan, Tr("a timer plan file"));
  // Comes before the two refusals below, each of which would name one file and hide that
  // exchanging them is enough. An empty `existing` equals no kind, so a target that is not there
  // yet passes this test and the later one.
  if (kind == FileKind::TimerPlan && existing == FileKind::Flash) {
    throw Refused(Format(Tr("the files look swapped: %s seems to be a timer plan file and %s a "
                            "flash file; convert takes the flash file first: l5s convert FLASH "
                            "PLAN"),
                         {Quoted(flash), Quoted(plan)}));
  }
  if (kind == FileKind::TimerPlan || kind == FileKind::Settings) {
    WrongKind(flash, kind, Tr("a flash file"));
  }
  if (existing == FileKind::Flash || existing == FileKind::Settings) {
    WouldReplace(plan, *existing, "convert", Tr("a timer plan file"));
  }
  // The target comes first in this call and the source second, the reverse of the command line.
  SavePlan(plan, flash);
  return kOk;
}

// `year` only adds calendar dates to the days listed; the file itself is read the same way with or
// without it.
int Show(const std::string& plan, bool json, std::optional<int> year) {
  const FileKind kind = InputKind(plan, Tr("a timer plan file"));
  if (kind == FileKind::Flash || kind == FileKind::Settings) {
    WrongKind(plan, kind, Tr("a timer plan file"));
  }
  const TPlanFileContents contents = ReadPlanFile(plan);
  std::ostringstream text;
  if (json) {
    PrintPlanJson(contents, text, year);
  } else {
    PrintPlanReport(contents, text, year);
  }
  return Print(text.str());
}

// Settings out of range, and text that is not JSON, come with the problem,
// worded here. A place that fitted several towns and was taken as the far
// largest is told on one line.
// "-" reads standard input, whole and once, where `orStandardInput`.
planning::PlanSettings LoadSettings(const std::string& path, bool orStandardInput = false) {
  // Just Check passes true for `orStandardInput`, for its --settings. With the other callers "-"
  // is an ordinary path.
  const bool fromInput = orStandardInput && path == "-";
  const std::string name = fromInput ? Tr("standard input") : FullPath(path);
  std::optional<planning::PlaceChoice> choice;
  planning::PlanSettings settings;
  try {
    if (fromInput) {
      const std::optional<std::string> text = ReadAllIn();
      // WordedError matches neither handler below, so this text reaches Main as it stands.
      if (!text) throw WordedError(Tr("cannot read the plan settings from standard input"));
      settings = planning::SettingsFromJson(*text, name, &choice);
    } else {
      settings = planning::LoadSettings(path, &choice);
    }
  } catch (const planning::SettingsSyntaxError& error) {
    throw WordedError(Format(Tr("Invalid plan settings \"%s\": settings: %s"),
                             {name, SyntaxText(error.Syntax())}));
  } catch (const planning::SettingsError& error) {
    // An error that carries no Problem has no parts to word here, so it is passed on unchanged for
    // ErrorText to deal with.
    if (!error.Problem()) throw;
    throw WordedError(Format(Tr("Invalid plan settings \"%s\": settings: %s"),
                             {name, ProblemText(*error.Problem())}));
  }
  if (choice) {
    // A notice and no failure: the settings are still returned. It goes to standard error, so that
    // it does not mix with the JSON or CSV that a script reads from standard output.
    WriteErr("l5s: " +
             SafeText(PlaceChoiceText(*choice, Format(Tr("settings \"%s\": place"), {name}),
                                      Tr("its \"location\" in the settings"))) +
             "\n");
  }
  return settings;
}

// The settings file `plan` reads, refused when it is of another kind.
void CheckSettingsKind(const std::string& settings) {
  // Serves PlanTable, which has one file to look at. Plan makes the same test itself, because it
  // must know the kinds of both its files before it calls one of them wrong.
  const FileKind kind = InputKind(settings, Tr("a plan settings file"));
  if (kind == FileKind::Flash || kind == FileKind::TimerPlan) {
    WrongKind(settings, kind, Tr("a plan settings file"));
  }
}

int Plan(const std::string& settings, const std::string& flash, bool force) {
  // Tested first, so that one file given twice is named as just that. Further on it would at best
  // be refused as a settings file standing where the flash file belongs, which says less about the
  // mistake.
  if (SameFile(settings, flash)) {
    return Fail(Format(Tr("the flash file \"%s\" is the settings file itself"), {FullPath(flash)}));
  }
  const FileKind settingsKind = InputKind(settings, Tr("a plan settings file"));
  const std::optional<FileKind> existing = OutputKind(flash, Tr("a flash file"));
  // As in Convert, the swapped pair is looked for before either file is refused by itself.
  if (settingsKind == FileKind::Flash && existing == FileKind::Settings) {
    throw Refused(Format(Tr("the files look swapped: %s seems to be a flash file and %s a plan "
                            "settings file; plan takes the settings first: l5s plan "
                            "SETTINGS.json FLASH"),
                         {Quoted(settings), Quoted(flash)}));
  }
  if (settingsKind == FileKind::Flash || settingsKind == FileKind::TimerPlan) {
    WrongKind(settings, settingsKind, Tr("a plan settings file"));
  }
  // Comes before `force` is looked at: --force replaces a flash file made elsewhere, but never
  // settings or a timer plan file.
  if (existing == FileKind::Settings || existing == FileKind::TimerPlan) {
    WouldReplace(flash, *existing, "plan", Tr("a flash file"));
  }
  if (!force && planning::MadeElsewhere(flash)) {
    return Fail(Format(Tr("flash file \"%s\" has no settings beside it (\"%s\"), so it was made "
                          "elsewhere; --force replaces it"),
                       {FullPath(flash), FullPath(planning::SettingsPathFor(flash))}));
  }
  // The settings are loaded as an argument, so they have been read in full before WritePlan
  // starts. An error in them leaves the flash file and the settings kept beside it as they were.
  planning::WritePlan(flash, LoadSettings(settings));
  return kOk;
}

// Shared by `plan --table`, `plan --csv` and `show-flash`, so that a plan still in memory and one
// read back from a file are listed by the same code. Without a year, as `show-flash` may be
// called, the table has no date column.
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

// Makes the plan in memory and writes no file. The year comes from the settings, so the days have
// their dates without an option. When --table and --csv are both given, the output is CSV.
int PlanTable(const std::string& settingsPath, bool csv) {
  CheckSettingsKind(settingsPath);
  const planning::PlanSettings settings = LoadSettings(settingsPath);
  return PrintDays(planning::BuildYearPlan(settings), csv, settings.year);
}

int ShowFlash(const std::string& flash, bool csv, std::optional<int> year) {
  const FileKind kind = InputKind(flash, Tr("a flash file"));
  if (kind == FileKind::TimerPlan || kind == FileKind::Settings) {
    WrongKind(flash, kind, Tr("a flash file"));
  }
  // ReadFlashFile fills both objects; the listing uses only the plan.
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
  // localtime_s here and localtime_r below take the same two pointers in opposite order.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // std::tm counts years from 1900 and months from 0, but days from 1: tm_year 130, tm_mon 0 and
  // tm_mday 5 are 5 January 2030.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Works in stages: options that do not go together end as wrong usage before any file is opened;
// then come the sky from the place, the plan from the file, its settings, the year, and last the
// comparison. Later stages use what earlier ones left in `sky` and `heading`, so their order
// matters.
int Check(const Arguments& parsed, const Command& command) {
  if (parsed.place && parsed.location) {
    return Usage(Tr("--place and --location do not go together"), &command);
  }
  if (!parsed.place && !parsed.location) {
    return Usage(Tr("check needs the place: --place NAME or --location LAT,LON"), &command);
  }
  if (parsed.place && (parsed.zone || parsed.utcOffset)) {
    return Usage(Format(Tr("%s goes with --location; a --place has its own zone"),
                        {parsed.zone ? "--zone" : "--utc-offset"}),
                 &command);
  }
  if (parsed.location && parsed.zone && parsed.utcOffset) {
    return Usage(Tr("--zone and --utc-offset do not go together"), &command);
  }
  if (parsed.location && !parsed.zone && !parsed.utcOffset) {
    return Usage(Tr("--location needs --zone ZONE or --utc-offset +HH:MM"), &command);
  }
  if (parsed.files.size() != 1) {
    return Usage(Tr("check takes one timer plan file or flash file"), &command);
  }
  const std::string& file = parsed.files[0];

  // From here on there is either a place alone, or a location with exactly one of zone and offset.
  // The tests above make sure of it, and the code below dereferences these options without asking
  // again.
  planning::Sky sky;
  CheckHeading heading;
  if (parsed.place) {
    planning::Place place;
    std::optional<planning::PlaceChoice> choice;
    try {
      place = planning::PlaceNamed(*parsed.place, &choice);
    } catch (const planning::PlaceError& error) {
      // A name that fits no town or several is no wrong usage, and without
      // the towns the error says why they are missing.
      if (!planning::PlaceSearchAvailable()) throw;
      return Fail(Format(Tr("--place: %s"), {ErrorText(error)}));
    }
    if (choice) {
      WriteErr(
          "l5s: " +
          SafeText(PlaceChoiceText(*choice, "--place", Tr("--location LAT,LON with --zone ZONE"))) +
          "\n");
    }
    sky.latitude = place.latitude;
    sky.longitude = place.longitude;
    sky.zone = planning::NamedZone(place.zone);
    heading.place = planning::Describe(place);
  } else {
    std::tie(sky.latitude, sky.longitude) = *parsed.location;
    if (parsed.zone) {
      sky.zone = planning::NamedZone(*parsed.zone);
      // NamedZone returns a zone even for a name that cannot be used, and the trouble shows only
      // when asked for here. If no named zones are available at all, the name is not at fault, so
      // that message goes out without the "--zone" before it.
      if (const auto problem = planning::ProblemInZone(sky.zone)) {
        if (!planning::NamedZonesAvailable()) return Fail(*problem);
        return Fail(Format(Tr("--zone: %s"), {ZoneProblemText(*parsed.zone, *problem)}));
      }
    } else {
      // The offset is in minutes: +03:00 arrives here as 180.
      sky.zone = planning::TimeZone(*parsed.utcOffset);
    }
  }
  // Without the option the sky keeps the depression it was created with.
  if (parsed.depression) sky.depression = *parsed.depression;

  const FileKind kind = InputKind(file, Tr("a timer plan file or a flash file"));
  if (kind == FileKind::Settings) WrongKind(file, kind, Tr("a timer plan file or a flash file"));
  TYearPlan plan;
  bool flash = false;
  if (kind == FileKind::TimerPlan) {
    // The flash file path in its header is only a record: nothing is read
    // from there.
    plan = planning::YearPlanOf(ReadPlanFile(file));
  } else {
    // A file of Unknown kind also comes this way and is left to the flash reader to judge.
    TStateCodes states;
    ReadFlashFile(file, plan, states);
    flash = true;
  }

  // The plan's settings tell a cut-off or a night off from a fault.
  const std::string settingsPath = planning::SettingsPathFor(file);
  // Settings given with --settings come before those beside the flash file, which are then not
  // opened, so a damaged copy there can be got round. `flash` is false for a timer plan file, so
  // that one has settings only when they are given.
  if (parsed.settings) {
    heading.settings = LoadSettings(*parsed.settings, true);
    heading.settingsFrom = CheckHeading::SettingsFrom::Given;
    heading.settingsName =
        *parsed.settings == "-" ? Tr("standard input") : FullPath(*parsed.settings);
  } else if (flash && FileExists(settingsPath)) {
    try {
      // Settings that are there but cannot be loaded stop the check. Going on without them would
      // take the year from today's date and count a cut-off the plan asks for as a difference.
      heading.settings = LoadSettings(settingsPath);
    } catch (const std::exception& error) {
      return Fail(Format(Tr("%s; the check takes the plan's year, cut-offs and days from them: "
                            "mend them or give others with --settings"),
                         {ErrorText(error)}));
    }
    heading.settingsFrom = CheckHeading::SettingsFrom::Beside;
    heading.settingsName = FullPath(settingsPath);
  }

  // A depression asked for is the sky's, whatever the settings say.
  if (heading.settings && parsed.depression) {
    // CheckPlan receives both the sky and the settings, so the angle is set in both, or the two
    // could ask for different ones. Only the copy in `heading` changes, not the file, and the
    // report is given this same changed copy.
    for (planning::ChannelSettings& channel : heading.settings->channels) {
      channel.depression = *parsed.depression;
    }
  }

  int year = 0;
  // The first source that has a year wins: the option, then the settings, then today's date.
  // yearFrom is set together with the year, so that the report can say where it came from.
  if (parsed.year) {
    year = *parsed.year;
    heading.yearFrom = CheckHeading::YearFrom::Given;
  } else if (heading.settings) {
    year = heading.settings->year;
    heading.yearFrom = CheckHeading::YearFrom::Settings;
  } else {
    year = planning::NewPlanYear(Today());
    heading.yearFrom = CheckHeading::YearFrom::Today;
  }

  // The 5 minutes are the default the help text states; change both together. The settings go as a
  // pointer, null when there are none. It points into `heading`, which lives until the report is
  // printed.
  const planning::PlanCheck check =
      planning::CheckPlan(plan, year, sky, parsed.tolerance.value_or(5), parsed.channel,
                          heading.settings ? &*heading.settings : nullptr);
  std::ostringstream text;
  if (parsed.json) {
    PrintCheckJson(check, heading, text);
  } else {
    PrintCheckReport(check, heading, text);
  }
  const int printed = Print(text.str());
  // A failed write has already been reported and decides the status before the result of the check
  // does. A plan beyond the tolerance still prints its full report, and only then gives status 1.
  if (printed != kOk) return printed;
  return check.withinTolerance ? kOk : kFailed;
}

// Brings each of the three kinds of file to one TYearPlan, so that the hours are summed by the
// same code whatever was given. Settings are optional here: without them the report has hours
// alone, with no loads and no savings.
int Hours(const Arguments& parsed, const Command& command) {
  if (parsed.files.size() != 1) {
    return Usage(Tr("hours takes one settings file, flash file or timer plan file"), &command);
  }
  const std::string& file = parsed.files[0];
  HoursReport report;
  std::optional<planning::PlanSettings> settings;
  TYearPlan plan;
  const FileKind kind =
      InputKind(file, Tr("a plan settings file, a flash file or a timer plan file"));
  if (kind == FileKind::TimerPlan) {
    plan = planning::YearPlanOf(ReadPlanFile(file));
  } else if (kind == FileKind::Settings) {
    settings = LoadSettings(file);
    // The plan is built in memory from the settings; no flash file has to exist.
    plan = planning::BuildYearPlan(*settings);
  } else {
    TStateCodes states;
    ReadFlashFile(file, plan, states);
    if (FileExists(planning::SettingsPathFor(file))) {
      // Nothing is caught here, so unreadable settings beside the flash file end the command
      // through Main instead of quietly leaving out the energy and the savings.
      settings = LoadSettings(planning::SettingsPathFor(file));
    }
  }
  if (parsed.year) {
    report.year = *parsed.year;
    // These three words go into the JSON as they are, and PrintHoursReport compares against
    // "settings" and "today", so a change here must be made there too.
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
    // A channel without a load stays empty, and the printers then leave out its kWh columns or
    // write null.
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

// Decides in a fixed order: the program's own options, the command's name, its options, and last
// the number of its files, which differs from command to command. Everything wrong up to that
// point is answered by Usage with status 2; what a command finds in its files is its own to
// report.
int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage(Tr("no command given"));
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "--version") {
    if (args.size() > 1) return Usage(Format(Tr("%s takes nothing after it"), {first}));
    // L5_VERSION must be defined as a string literal, because it is joined to its neighbours at
    // compile time.
    return Print(first == "--version" ? "l5s " L5_VERSION "\n" : HelpText());
  }
  // Names a mistyped option as an option instead of an unknown command. A lone "-" is too short
  // for this test and is refused below as a command.
  if (first.size() > 1 && first[0] == '-')
    return Usage(Format(Tr("unknown option \"%s\""), {first}));

  const Command* command = nullptr;
  for (const Command& candidate : kCommands) {
    // Keeps a pointer into kCommands itself, which UsageText and HelpText need, as they compare
    // addresses.
    if (candidate.name == first) command = &candidate;
  }
  if (command == nullptr) return Usage(Format(Tr("unknown command \"%s\""), {first}));

  const Arguments parsed = Parse(*command, args);
  // Asked before `problem`, and this order is what lets `l5s plan --wrong --help` print the help
  // and end with status 0.
  if (parsed.help) return Print(HelpText(command));
  if (!parsed.problem.empty()) return Usage(parsed.problem, command);
  const std::vector<std::string>& files = parsed.files;
  if (command->name == "convert") {
    if (files.size() != 2)
      return Usage(Tr("convert takes a flash file and a timer plan file"), command);
    return Convert(files[0], files[1]);
  }
  if (command->name == "show") {
    if (files.size() != 1) return Usage(Tr("show takes one timer plan file"), command);
    return Show(files[0], parsed.json, parsed.year);
  }
  if (command->name == "show-flash") {
    if (files.size() != 1) return Usage(Tr("show-flash takes one flash file"), command);
    return ShowFlash(files[0], parsed.csv, parsed.year);
  }
  if (command->name == "check") return Check(parsed, *command);
  if (command->name == "hours") return Hours(parsed, *command);
  if (command->name == "sites") {
    if (files.size() != 3) {
      return Usage(Tr("sites takes a list of sites, a settings template and a folder"), command);
    }
    // hardware_concurrency may return 0 when the number cannot be told, and at least one plan has
    // to be made at a time.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return RunSites(files[0], files[1], files[2],
                    parsed.jobs ? static_cast<unsigned>(*parsed.jobs) : processors);
  }
  // What is left is `plan`, the one command whose name is not tested here. A command added to
  // kCommands needs its own branch above this line, or it would run as `plan`.
  if (parsed.table || parsed.csv) {
    if (files.size() != 1)
      return Usage(Tr("plan --table and --csv take one settings file"), command);
    return PlanTable(files[0], parsed.csv);
  }
  // Without --table or --csv the second file is the one to be written, so both are required.
  if (files.size() != 2) return Usage(Tr("plan takes a settings file and a flash file"), command);
  return Plan(files[0], files[1], parsed.force);
}

// The one place where exceptions turn into a message and a status. The commands can throw from any
// depth, and ErrorText picks the words by the exception's type. Statuses that Run returns, such as
// 2 from Usage, pass through unchanged.
int Main(const std::vector<std::string>& args) {
  try {
    return Run(args);
  } catch (const std::exception& error) {
    // The library's messages quote paths and file contents as they are.
    return Fail(ErrorText(error));
  }
}

}  // namespace
}  // namespace l5

// On Windows the arguments come from the UTF-16 command line: argv has
// passed through the ANSI code page, which maps characters it lacks to
// look-alikes ("café" to "cafe") and so names another file.
int main(int argc, char** argv) { return l5::Main(l5::ProgramArguments(argc, argv)); }

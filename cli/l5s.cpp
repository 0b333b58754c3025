// l5s: the conversion from the command line, for scripts and for machines
// without a display.
#include "cli/console.h"
#include "cli/day_table.h"
#include "cli/plan_report.h"
#include "cli/problem_text.h"
#include "cli/safe_text.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/save_plan.h"
#include "conversion/system_strings.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/year_builder.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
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
  std::string problem;  ///< the first thing that is wrong, if any
};

std::optional<int> ParseYear(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1901 ||
      value > 2099) {
    return std::nullopt;
  }
  return value;
}

Arguments Parse(const Command& command, const std::vector<std::string>& args) {
  Arguments parsed;
  auto problem = [&parsed](std::string text) {
    if (parsed.problem.empty()) parsed.problem = std::move(text);
  };
  const bool isShow = command.name == "show";
  const bool isPlan = command.name == "plan";
  const bool isShowFlash = command.name == "show-flash";
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
    } else if ((isShow || isShowFlash) && (arg == "--year" || arg.rfind("--year=", 0) == 0)) {
      std::string_view value;
      if (arg != "--year") {
        value = std::string_view(arg).substr(7);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      }
      parsed.year = ParseYear(value);
      if (!parsed.year) problem("--year takes a year from 1901 to 2099");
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

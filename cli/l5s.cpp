// l5s: the conversion from the command line, for scripts and for machines
// without a display.
#include "cli/day_table.h"
#include "cli/plan_report.h"
#include "cli/problem_text.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/save_plan.h"
#include "planning/settings_file.h"
#include "planning/year_builder.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "Usage: l5s convert FLASH PLAN                 turn a flash file into a timer plan file\n"
    "       l5s show [--json] [--year YEAR] PLAN   check a timer plan file and list its days\n"
    "       l5s plan SETTINGS.json FLASH           make a flash file from plan settings\n"
    "       l5s plan --table|--csv SETTINGS.json   print the plan's days instead\n"
    "       l5s show-flash [--year YEAR] [--csv] FLASH   print a flash file's days\n"
    "       l5s --help | --version\n";

constexpr const char* kHelpText =
    "l5s converts the year schedule of a flash file into the timer plan file\n"
    "(.l5s) that the Lumagon-5 street lighting timer loads, and checks such files.\n"
    "\n"
    "  convert FLASH PLAN  Read FLASH, fold identical days and write PLAN. PLAN is\n"
    "                      replaced only once it is complete. The header of PLAN\n"
    "                      records FLASH exactly as given.\n"
    "  show PLAN           Verify every check byte, count and offset of PLAN, then\n"
    "                      print its flash file path and each distinct day list:\n"
    "                      its offset, the days using it and its switch points.\n"
    "       --json         The same as JSON.\n"
    "       --year YEAR    Give each day its calendar date in a plan for YEAR:\n"
    "                      day 0 is 1 January; in a common year day 365 repeats\n"
    "                      31 December.\n"
    "  plan SETTINGS FLASH Build the flash file for the plan settings (JSON, as the\n"
    "                      stand-in plan editor writes them) and keep a copy of the\n"
    "                      settings beside it, as FLASH.plan.json.\n"
    "       --table        Write nothing; print each day of the plan with the times\n"
    "                      each channel is on, as the timer will switch them.\n"
    "       --csv          The same as CSV: day,date,channel,on,off, one row for\n"
    "                      each stretch a channel is on.\n"
    "  show-flash FLASH    Read any flash file and print each of its days with the\n"
    "                      times each channel is on, read as the timer reads them.\n"
    "       --year YEAR    Give each day its date in a plan for YEAR.\n"
    "       --csv          The same as CSV.\n"
    "\n"
    "Exit status: 0 on success, 1 on an error, 2 on wrong usage.\n";

int Usage(const std::string& problem) {
  std::cerr << "l5s: " << problem << "\n" << kUsageText;
  return kUsage;
}

int Convert(const std::string& flash, const std::string& plan) {
  // The window says nothing about a missing flash file; a script must know.
  if (!l5::FileExists(flash)) {
    std::cerr << "l5s: flash file \"" << l5::FullPath(flash) << "\" does not exist\n";
    return kFailed;
  }
  l5::SavePlan(plan, flash);
  return kOk;
}

int Show(const std::string& plan, bool json, std::optional<int> year) {
  const l5::TPlanFileContents contents = l5::ReadPlanFile(plan);
  if (json) {
    l5::PrintPlanJson(contents, std::cout, year);
  } else {
    l5::PrintPlanReport(contents, std::cout, year);
  }
  return kOk;
}

// Settings out of range come with the problem, worded here.
l5::planning::PlanSettings LoadSettings(const std::string& path) {
  try {
    return l5::planning::LoadSettings(path);
  } catch (const l5::planning::SettingsError& error) {
    if (!error.Problem()) throw;
    throw std::runtime_error("Invalid plan settings \"" + l5::FullPath(path) +
                             "\": settings: " + l5::ProblemText(*error.Problem()));
  }
}

int Plan(const std::string& settings, const std::string& flash) {
  l5::planning::WritePlan(flash, LoadSettings(settings));
  return kOk;
}

void PrintDays(const l5::TYearPlan& plan, bool csv, std::optional<int> year) {
  const auto days = l5::planning::PlanOnTimes(plan);
  if (csv) {
    l5::PrintDayCsv(days, std::cout, year);
  } else {
    l5::PrintDayTable(days, std::cout, year);
  }
}

int PlanTable(const std::string& settingsPath, bool csv) {
  const l5::planning::PlanSettings settings = LoadSettings(settingsPath);
  PrintDays(l5::planning::BuildYearPlan(settings), csv, settings.year);
  return kOk;
}

int ShowFlash(const std::string& flash, bool csv, std::optional<int> year) {
  l5::TYearPlan plan;
  l5::TStateCodes states;
  l5::ReadFlashFile(flash, plan, states);
  PrintDays(plan, csv, year);
  return kOk;
}

// A year from 1901 to 2099, or nothing.
std::optional<int> YearArgument(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1901 ||
      value > 2099) {
    return std::nullopt;
  }
  return value;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h") {
    std::cout << kUsageText << "\n" << kHelpText;
    return kOk;
  }
  if (command == "--version") {
    std::cout << "l5s " << L5_VERSION << "\n";
    return kOk;
  }
  if (command == "convert") {
    if (args.size() != 3) return Usage("convert takes a flash file and a timer plan file");
    return Convert(args[1], args[2]);
  }
  if (command == "show") {
    bool json = false;
    std::optional<int> year;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") {
        json = true;
      } else if (args[i] == "--year") {
        int value = 0;
        const std::string text = i + 1 < args.size() ? args[++i] : "";
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            value < 1901 || value > 2099) {
          return Usage("--year takes a year from 1901 to 2099");
        }
        year = value;
      } else {
        files.push_back(args[i]);
      }
    }
    if (files.size() != 1) return Usage("show takes one timer plan file");
    return Show(files[0], json, year);
  }
  if (command == "plan") {
    if (args.size() == 3 && (args[1] == "--table" || args[1] == "--csv")) {
      return PlanTable(args[2], args[1] == "--csv");
    }
    if (args.size() != 3) return Usage("plan takes a settings file and a flash file");
    return Plan(args[1], args[2]);
  }
  if (command == "show-flash") {
    bool csv = false;
    std::optional<int> year;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--csv") {
        csv = true;
      } else if (args[i] == "--year") {
        year = YearArgument(i + 1 < args.size() ? args[++i] : "");
        if (!year) return Usage("--year takes a year from 1901 to 2099");
      } else {
        files.push_back(args[i]);
      }
    }
    if (files.size() != 1) return Usage("show-flash takes one flash file");
    return ShowFlash(files[0], csv, year);
  }
  return Usage("unknown command \"" + command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "l5s: " << error.what() << "\n";
    return kFailed;
  }
}

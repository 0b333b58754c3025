// l5s: the conversion from the command line, for scripts and for machines
// without a display.
#include "cli/plan_report.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/save_plan.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"

#include <charconv>
#include <optional>

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "Usage: l5s convert FLASH PLAN                 turn a flash file into a timer plan file\n"
    "       l5s show [--json] [--year YEAR] PLAN   check a timer plan file and list its days\n"
    "       l5s plan [--force] SETTINGS.json FLASH make a flash file from plan settings\n"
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
    "                      settings beside it, as FLASH.plan.json; both change or\n"
    "                      neither does. A FLASH without settings beside it was\n"
    "                      made elsewhere: only --force replaces it.\n"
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

int Plan(const std::string& settings, const std::string& flash, bool force) {
  const std::string beside = l5::planning::SettingsPathFor(flash);
  if (l5::SameFile(settings, flash)) {
    std::cerr << "l5s: the flash file \"" << l5::FullPath(flash)
              << "\" is the settings file itself\n";
    return kFailed;
  }
  if (!force && l5::FileExists(flash) && !l5::FileExists(beside)) {
    std::cerr << "l5s: flash file \"" << l5::FullPath(flash) << "\" has no settings beside it (\""
              << l5::FullPath(beside) << "\"), so it was made elsewhere; --force replaces it\n";
    return kFailed;
  }
  l5::planning::WritePlan(flash, l5::planning::LoadSettings(settings));
  return kOk;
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
    const std::size_t force = args.size() == 4 && args[1] == "--force" ? 1 : 0;
    if (args.size() != 3 + force || args[1 + force] == "--force") {
      return Usage("plan takes a settings file and a flash file");
    }
    return Plan(args[1 + force], args[2 + force], force == 1);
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

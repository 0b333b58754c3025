// l5s: the conversion from the command line, for scripts and for machines
// without a display.
#include "cli/plan_report.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/save_plan.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "Usage: l5s convert FLASH PLAN   turn a flash file into a timer plan file\n"
    "       l5s show [--json] PLAN   check a timer plan file and list its days\n"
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

int Show(const std::string& plan, bool json) {
  const l5::TPlanFileContents contents = l5::ReadPlanFile(plan);
  if (json) {
    l5::PrintPlanJson(contents, std::cout);
  } else {
    l5::PrintPlanReport(contents, std::cout);
  }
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
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") {
        json = true;
      } else {
        files.push_back(args[i]);
      }
    }
    if (files.size() != 1) return Usage("show takes one timer plan file");
    return Show(files[0], json);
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

/*
 * Makes timer plans for the sites of a list and writes a CSV summary of the results. RunSites
 * reads the list, settles the settings one site after another, then lets several threads make the
 * plans of the sites that are ready. A Site carries its row, settings, status and hours through
 * these stages. An empty status means still to be done, "ok" means made, and other text is the
 * reason it stopped. A failure caught for one site leaves the others running and makes the return
 * value 1.
 */
#include "cli/sites.h"

#include "cli/console.h"
#include "cli/error_text.h"
#include "cli/messages.h"
#include "cli/problem_text.h"
#include "cli/safe_text.h"
#include "conversion/file_io.h"
#include "conversion/save_plan.h"
#include "planning/burning_hours.h"
#include "planning/places.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "planning/site_list.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define L5_ISATTY _isatty
#else
#include <unistd.h>
#define L5_ISATTY isatty
#endif

namespace l5 {
namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 in this program; the library takes them as char8_t.
fs::path PathOf(const std::string& utf8) {
  // A path built from plain char would be read in the system's code page on Windows, which garbles
  // names outside it.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The folder part of a path, with its separator, or nothing.
std::string FolderOf(const std::string& path) {
  // "lists/sites.csv" gives "lists/", ready to put before a file name; a bare "sites.csv" gives
  // nothing, which leaves relative paths unchanged.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// 16 MiB, the limit passed when reading the list and the templates.
constexpr std::size_t kLargestList = 16u << 20;

struct Site {
  planning::SiteRow row;
  // Must be set before MakeSite, which dereferences it unchecked; RunSites queues only sites whose
  // settings were parsed.
  std::optional<planning::PlanSettings> settings;
  std::string status;  ///< empty until done: "ok" or what went wrong
  planning::PlanHours hours{};
};

// An empty result means the row has no fault, and RunSites goes on with it only then. What
// `detail` holds depends on the fault: a field count, the line of another site or the rejected
// text.
std::string FaultText(const planning::SiteRow& row) {
  using planning::SiteFault;
  switch (row.fault) {
    case SiteFault::None:
      return {};
    case SiteFault::FieldCount:
      return Format(Tr("the row has %s fields, not as many as the header"), {row.detail});
    case SiteFault::UnsafeName:
      return row.name.empty()
                 ? Tr("the site has no name")
                 : Format(Tr("\"%s\" cannot be a file name on every system (no / \\ : * ? \" < > "
                             "|, no device name such as CON, no dot or space at the end)"),
                          {row.name});
    case SiteFault::RepeatedName:
      return Format(Tr("the site on line %s has the same name"), {row.detail});
    case SiteFault::NoPlace:
      return Tr("the site has neither a place nor latitude and longitude");
    case SiteFault::PlaceAndCoordinates:
      return Tr("the site has both a place and coordinates; give one");
    case SiteFault::BadLatitude:
      return Format(Tr("the latitude \"%s\" is no number from -90 to 90"), {row.detail});
    case SiteFault::BadLongitude:
      return Format(Tr("the longitude \"%s\" is no number from -180 to 180"), {row.detail});
    case SiteFault::NoZone:
      return Tr("coordinates need a zone or a utc_offset");
    case SiteFault::ZoneAndOffset:
      return Tr("the site has both a zone and a utc_offset; give one");
    case SiteFault::BadUtcOffset:
      return Format(Tr("the utc_offset \"%s\" is not +HH:MM or -HH:MM, at most 14 hours"),
                    {row.detail});
    case SiteFault::BadYear:
      return Format(Tr("the year \"%s\" is not from 1901 to 2099"), {row.detail});
  }
  // Never empty, so a fault without a case above still keeps the site from being made.
  return Tr("the row is not valid");
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Joined(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  const char separator = '\\';
#else
  const char separator = '/';
#endif
  if (folder.empty()) return name;
  const char last = folder.back();
  // On Windows either slash counts as a separator already there; elsewhere a backslash at the end
  // is part of the folder's name, so "/" is still added.
  if (last == '/' || last == separator) return folder + name;
  return folder + separator + name;
}

// Quotes a field only when a comma, quote or line break would break the row, and doubles the
// quotes inside: a "b" becomes "a ""b""".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Figure(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string SummaryRow(const Site& site) {
  std::string row = CsvField(site.row.name) + "," + CsvField(site.status);
  // Nine commas leave the nine columns after name and status empty, so that the row keeps the
  // header's eleven. A column added to the header in RunSites must be added here and below too.
  if (site.status != "ok" || !site.settings) return row + ",,,,,,,,,";
  const planning::PlanSettings& s = *site.settings;
  row += "," + CsvField(s.place);
  row += "," + Figure(s.latitude) + "," + Figure(s.longitude);
  std::string zone = s.zone.name;
  // Without a zone name the fixed offset fills the column: -210 minutes give "-03:30".
  if (zone.empty()) {
    const int offset = s.zone.utcOffsetMinutes;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                  std::abs(offset) % 60);
    zone = text;
  }
  row += "," + CsvField(zone) + "," + std::to_string(s.year);
  bool anyLoad = false;
  double kwh = 0;
  // The header names three hours columns, so the row lines up only with three channels. The kwh
  // column stays blank if no channel has a load; a load of 0 gives "0.00" instead.
  for (int channel = 0; channel < kChannels; ++channel) {
    const long seconds = site.hours[channel].YearSeconds();
    row += "," + Figure(planning::Hours(seconds));
    if (const auto& load = s.channels[channel].loadKw) {
      anyLoad = true;
      kwh += planning::KilowattHours(seconds, *load);
    }
  }
  return row + "," + (anyLoad ? Figure(kwh) : std::string());
}

// What a site's settings come to, or why they do not.
std::string SettingsOf(Site& site, const std::string& templateText) {
  const std::string json = planning::SiteSettingsJson(templateText, site.row);
  try {
    site.settings = planning::SettingsFromJson(json, site.row.name);
  } catch (const planning::SettingsSyntaxError& error) {
    return SyntaxText(error.Syntax());
  } catch (const planning::SettingsError& error) {
    // An error without a Problem is thrown on, and RunSites words it with ErrorText.
    if (error.Problem()) return ProblemText(*error.Problem());
    throw;
  }
  return {};
}

void MakeSite(Site& site, const std::string& outDir) {
  const std::string flash = Joined(outDir, site.row.name + ".bin");
  // Checked before WritePlan is given the same path. The status set here is not "ok", so the site
  // is reported as failed.
  if (planning::MadeElsewhere(flash)) {
    site.status = Format(Tr("\"%s\" has no settings beside it, so it was made elsewhere; it is "
                            "left as it is"),
                         {flash});
    return;
  }
  planning::WritePlan(flash, *site.settings);
  TYearPlan plan;
  TStateCodes states;
  // `plan` goes in blank and is read by PlanOnTimes afterwards, so SavePlan must come first. The
  // status turns "ok" only once all steps have returned.
  SavePlan(Joined(outDir, site.row.name + ".l5s"), flash, plan, states);
  site.hours = planning::HoursOf(planning::PlanOnTimes(plan), site.settings->year);
  site.status = "ok";
}

}  // namespace

// Failures in reading the list or main template, making the folder or writing the summary go to
// the caller as exceptions; those of single sites end up in their status.
int RunSites(const std::string& sitesPath, const std::string& templatePath,
             const std::string& outDir, unsigned jobs) {
  std::vector<Site> sites;
  for (planning::SiteRow& row :
       planning::ReadSiteList(Text(ReadWholeFile(sitesPath, kLargestList)))) {
    sites.push_back({std::move(row), std::nullopt, {}, {}});
  }
  const std::string mainTemplate = Text(ReadWholeFile(templatePath, kLargestList));
  std::error_code error;
  if (!fs::is_directory(PathOf(outDir), error)) {
    // Makes one level only, so the parent folder must exist.
    if (!fs::create_directory(PathOf(outDir), error) || error) {
      throw WordedError(
          Format(Tr("cannot make the folder \"%s\": %s"), {FullPath(outDir), error.message()}));
    }
  }

  // Towns, zones and templates first, one after another: the places module
  // and the files are read once, in the order of the list.
  const std::string listFolder = FolderOf(sitesPath);
  // Keyed by the resolved path, so a template shared by several sites is read once. A read that
  // throws stores nothing, and the next site naming that file tries again.
  std::map<std::string, std::string> templates;
  // These pointers stay valid because `sites` no longer changes size.
  std::vector<Site*> todo;
  for (Site& site : sites) {
    site.status = FaultText(site.row);
    if (!site.status.empty()) continue;
    try {
      std::string templateText = mainTemplate;
      if (!site.row.templatePath.empty()) {
        const std::string& given = site.row.templatePath;
        // Other paths are taken from the list's folder, not the working directory: "north.json" in
        // "lists/sites.csv" is read as "lists/north.json".
        const bool absolute =
            given.front() == '/' || given.front() == '\\' || (given.size() > 1 && given[1] == ':');
        const std::string path = absolute ? given : listFolder + given;
        auto found = templates.find(path);
        if (found == templates.end()) {
          found = templates.emplace(path, Text(ReadWholeFile(path, kLargestList))).first;
        }
        templateText = found->second;
      }
      site.status = SettingsOf(site, templateText);
    } catch (const std::exception& failure) {
      site.status = ErrorText(failure);
    }
    if (site.status.empty()) todo.push_back(&site);
  }

  // The plans, on `jobs` threads; each site's files are its own.
  const bool terminal = L5_ISATTY(2);
  std::atomic<std::size_t> next{0};
  std::size_t done = 0;
  std::mutex progress;
  auto work = [&] {
    // The atomic increment hands an index to one thread only, so a Site is changed without a lock.
    // An index past the end stops the loop.
    for (std::size_t i; (i = next++) < todo.size();) {
      Site& site = *todo[i];
      try {
        MakeSite(site, outDir);
      } catch (const std::exception& failure) {
        // An exception leaving a thread's function would end the whole program, so it becomes the
        // site's status.
        site.status = ErrorText(failure);
      }
      // Taken after the plan is made, so the threads wait for one another only to count and print.
      // The count never falls, so a new line after "\r" fully covers the old one.
      const std::lock_guard lock(progress);
      ++done;
      if (terminal) {
        WriteErr("\r" + Format(Tr("l5s sites: %s of %s"),
                               {std::to_string(done), std::to_string(todo.size())}));
      }
    }
  };
  std::vector<std::thread> threads;
  // At least one, even for 0 jobs or no sites, and no more than there are sites. The calling
  // thread is one of them: 4 jobs and 10 sites start three threads.
  const unsigned count = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(todo.size())));
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
  work();
  // The statuses and hours may be read only after all threads have ended.
  for (std::thread& thread : threads) thread.join();
  if (terminal && !todo.empty()) WriteErr("\n");

  std::string summary =
      "name,status,place,latitude,longitude,zone,year,hours_1,hours_2,hours_3,kwh\n";
  bool failed = false;
  for (const Site& site : sites) {
    summary += SummaryRow(site) + "\n";
    if (site.status != "ok") {
      failed = true;
      const std::string where =
          Format(Tr("%s line %s"), {sitesPath, std::to_string(site.row.line)});
      WriteErr("l5s: " +
               SafeText(where + ": " + (site.row.name.empty() ? "" : site.row.name + ": ") +
                        site.status) +
               "\n");
    }
  }
  const std::string summaryPath = Joined(outDir, "summary.csv");
  // Written even when sites failed, with the reasons in the status column; rows keep the list's
  // order whichever thread finished first.
  WriteFileAtomically(summaryPath, std::span(reinterpret_cast<const std::uint8_t*>(summary.data()),
                                             summary.size()));
  return failed ? 1 : 0;
}

}  // namespace l5

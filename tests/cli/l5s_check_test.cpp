// `l5s check`: a plan made with `l5s plan` held against dusk and dawn, as a
// script would run it.
#include "tests/cli/l5s_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace l5 {
namespace {

using test::L5s;
using test::Result;

// Channel 1 from dusk to dawn in St Petersburg (its coordinates to two
// places, not the town's own), as a flash file with its
// settings beside it and the timer plan file converted from it: made once
// for all the tests, which only read them.
class L5sCheck : public L5s {
 protected:
  // googletest calls this once, before it constructs the first fixture object, so the members
  // below that read *files find it set. A failure here is not reported at once: it stays in `made`
  // until SetUp checks it.
  static void SetUpTestSuite() {
    files = new test::TempDir;
    // The stream is a temporary, destroyed at the end of the statement; that closes the file, so
    // its text is on disk before the program started next reads it.
    std::ofstream(test::PathOf(*files / "spb.json")) << R"({"year": 2027,
      "location": {"latitude": 59.94, "longitude": 30.31}, "zone": "Europe/Moscow",
      "channels": [{"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
                    "depression_degrees": 0.833}, {"mode": "off"}, {"mode": "off"}]})";
    made = test::RunProgram(L5S_PROGRAM, {"plan", *files / "spb.json", *files / "spb.bin"}, *files);
    // Converting only after a successful plan keeps the first failure in `made`; otherwise the
    // error of a conversion without its input would replace the one that matters.
    if (made.exit == 0) {
      made = test::RunProgram(L5S_PROGRAM, {"convert", *files / "spb.bin", *files / "spb.l5s"},
                              *files);
    }
  }
  // Deletes the folder object only after the last test of the suite, since the tests share its
  // files.
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
  }
  // A fatal failure in SetUp makes googletest skip the test's body, so a plan that could not be
  // made shows the program's own error instead of a string of misleading mismatches.
  void SetUp() override { ASSERT_EQ(made.exit, 0) << made.err; }

  // Runs `check --json` with the arguments given and returns the parsed report. The exit status is
  // a parameter because a report is printed for a plan beyond the tolerance (1) as well as for one
  // within it (0). Standard error must be empty, so a run expected to print a notice there cannot
  // go through this helper. The checks are EXPECT, as ASSERT does not compile in a function that
  // returns a value.
  nlohmann::json Json(std::vector<std::string> args, int exit) {
    args.insert(args.begin(), {"check", "--json"});
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, exit) << r.err;
    EXPECT_EQ(r.err, "");
    return nlohmann::json::parse(r.out);
  }

  static test::TempDir* files;
  static Result made;
  // Set anew for each test's fixture object, but naming the shared files: a test that needs a
  // changed copy writes it to its own `dir`.
  const std::string flash = *files / "spb.bin";
  const std::string timerPlan = *files / "spb.l5s";
};

test::TempDir* L5sCheck::files = nullptr;
Result L5sCheck::made;

// The largest difference of any month, in minutes.
int LargestOfMonths(const nlohmann::json& channel) {
  // Stays 0 when each side is null, so a result of 0 can mean "nothing to compare" as well as "no
  // difference".
  int largest = 0;
  for (const auto& month : channel.at("months")) {
    for (const char* event : {"dusk", "dawn"}) {
      for (const char* side : {"early", "late"}) {
        const auto& d = month.at(event).at(side);
        // A side without a difference is null and has no "minutes" to read. The sign tells early
        // from late, so sizes are compared by absolute value: -12 and 7 give 12.
        if (!d.is_null()) largest = std::max(largest, std::abs(d.at("minutes").get<int>()));
      }
    }
  }
  return largest;
}

// One timer plan file is checked against two towns. St Petersburg, for which it was made, must
// come within the default tolerance and Murmansk must not, once in the text report and once in
// JSON.
TEST_F(L5sCheck, APlanFromDuskToDawnMatchesItsPlaceAndNotAnother) {
  const Result home =
      l5s({"check", "--place", "Санкт-Петербург", "--channel", "1", "--year", "2027", timerPlan});
  EXPECT_EQ(home.exit, 0) << home.err;
  // rfind with position 0 can match only at the start of the text, so a result of 0 means "begins
  // with"; the rest of the report is left open.
  EXPECT_EQ(home.out.rfind("Санкт-Петербург, Санкт-Петербург, Россия (59.94, 30.31, "
                           "Europe/Moscow); year 2027 (given); depression 0.833 degrees; "
                           "tolerance 5 minutes\n",
                           0),
            0u)
      << home.out;
  EXPECT_NE(home.out.find("\n  December "), std::string::npos) << home.out;
  EXPECT_NE(home.out.find("Within the tolerance of 5 minutes."), std::string::npos) << home.out;

  const nlohmann::json spb =
      Json({"--place", "Санкт-Петербург", "--channel", "1", "--year", "2027", timerPlan}, 0);
  ASSERT_EQ(spb.at("channels").size(), 1u);
  EXPECT_EQ(spb["channels"][0]["channel"], 1);
  // One minute rather than none leaves room for rounding, as switching times are whole minutes; it
  // is still far inside the tolerance of 5.
  EXPECT_LE(spb["channels"][0]["max_deviation_minutes"].get<int>(), 1);
  EXPECT_EQ(spb["channels"][0]["months"].size(), 12u);
  EXPECT_EQ(spb["within_tolerance"], true);

  const Result away =
      l5s({"check", "--place", "Мурманск", "--channel", "1", "--year", "2027", timerPlan});
  // A difference beyond the tolerance is exit status 1, which a script can tell from wrong usage,
  // exit status 2.
  EXPECT_EQ(away.exit, 1) << away.err;
  EXPECT_NE(away.out.find("Beyond the tolerance of 5 minutes."), std::string::npos) << away.out;
  const nlohmann::json murmansk =
      Json({"--place", "Мурманск", "--channel", "1", "--year", "2027", timerPlan}, 1);
  const nlohmann::json& channel = murmansk.at("channels").at(0);
  EXPECT_EQ(channel["within_tolerance"], false);
  EXPECT_GT(channel["max_deviation_minutes"].get<int>(), 60) << "its polar day lit";
  // Spring and autumn: the two towns' dusks tens of minutes apart.
  const auto& march = channel["months"][2];
  // Months are listed from January, so index 2 is March. The assertion stops the test if that
  // order changes, before the limits below are applied to another month.
  ASSERT_EQ(march["month"], 3);
  EXPECT_GE(march["dusk"]["early"]["minutes"].get<int>(), -99);
  EXPECT_LE(march["dawn"]["late"]["minutes"].get<int>(), 99);
  // Guards against a report that passes the two limits above with differences near zero: some
  // month must be off by ten minutes or more.
  EXPECT_GE(LargestOfMonths(channel), 10);
  EXPECT_EQ(murmansk["within_tolerance"], false);
}

// Without --year: a flash file's from its settings beside it; a timer plan
// file's from today, whatever flash file its header records.
TEST_F(L5sCheck, TakesTheYearFromTheSettingsBesideAFlashFile) {
  const nlohmann::json fromSettings =
      Json({"--location", "59.94,30.31", "--zone", "Europe/Moscow", flash}, 0);
  EXPECT_EQ(fromSettings["year"], 2027);
  EXPECT_EQ(fromSettings["year_from"], "settings");
  // Fatal, because the next line reads entry 0. Channels that are off are left out of the list
  // instead of appearing without figures.
  ASSERT_EQ(fromSettings["channels"].size(), 1u) << "channels 2 and 3 are off";
  EXPECT_LE(fromSettings["channels"][0]["max_deviation_minutes"].get<int>(), 1);

  const Result text = l5s({"check", "--location", "59.94,30.31", "--zone", "Europe/Moscow", flash});
  EXPECT_EQ(text.exit, 0) << text.err;
  EXPECT_EQ(text.out.rfind("59.94, 30.31, Europe/Moscow; year 2027 (from the settings beside "
                           "the flash file);",
                           0),
            0u)
      << text.out;

  // Civil twilight: half an hour and more from sunset and sunrise.
  const Result civil = l5s({"check", "--location", "59.94,30.31", "--zone", "Europe/Moscow",
                            "--depression", "6", flash});
  // The same flash file passed just above; only the depression has changed, from 0.833 to 6
  // degrees. Dusk then falls later and dawn earlier, so the plan's times lie outside the
  // tolerance.
  EXPECT_EQ(civil.exit, 1) << civil.err;
  EXPECT_NE(civil.out.find("depression 6 degrees"), std::string::npos) << civil.out;
  // A minus sign means that the plan switches before the event it is held against.
  EXPECT_NE(civil.out.find("\n  Worst: -"), std::string::npos) << "on before civil dusk";
  EXPECT_NE(civil.out.find("Beyond the tolerance of 5 minutes."), std::string::npos) << civil.out;

  // The year is whatever today's date gives, so the differences cannot be known in advance. A
  // tolerance of 1440 minutes, a whole day, keeps the exit status at 0 in any year.
  const nlohmann::json today = Json(
      {"--location", "59.94,30.31", "--utc-offset", "+03:00", "--tolerance", "1440", timerPlan}, 0);
  EXPECT_EQ(today["year_from"], "today");
  EXPECT_EQ(today["zone"], "UTC+03:00");
}

TEST_F(L5sCheck, SaysWhenNoChannelIsOnFromEveningToMorning) {
  const Result none = l5s(
      {"check", "--location", "59.94,30.31", "--zone", "Europe/Moscow", "--channel", "2", flash});
  // Nothing to compare counts as a failure, so a script does not take a channel that is off for
  // one that matches.
  EXPECT_EQ(none.exit, 1);
  EXPECT_NE(none.out.find("Channel 2 does not switch on in the evening and off in the morning."),
            std::string::npos)
      << none.out;
  test::WriteBytes(dir / "dark.bin", test::WorkedFlashFile());
  // Without --channel the message speaks of no channel at all, where the run above names the
  // channel asked for.
  const Result worked =
      l5s({"check", "--location", "68.97,33.07", "--utc-offset", "+03:00", dir / "dark.bin"});
  EXPECT_EQ(worked.exit, 1);
  EXPECT_NE(worked.out.find("No channel switches on in the evening and off in the morning."),
            std::string::npos)
      << worked.out;
}

TEST_F(L5sCheck, RefusesWrongUsageNamingTheOption) {
  const std::string f = timerPlan;
  const std::string loc = "59.94,30.31";
  // Each case has one thing wrong and is otherwise complete, so the message can come from nothing
  // else. The values sit just outside the ranges: latitude 91, longitude 181, channels 0 and 4,
  // depression 19, year 2100. `problem` need hold only the start of the message.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{f}, "check needs the place: --place NAME or --location LAT,LON"},
      {{"--place", "Мурманск", "--location", loc, "--zone", "Europe/Moscow", f},
       "--place and --location do not go together"},
      {{"--place", "Мурманск", "--utc-offset", "+03:00", f}, "--utc-offset goes with --location"},
      {{"--place", "", f}, "--place takes the name of a town"},
      {{"--location", loc, f}, "--location needs --zone ZONE or --utc-offset +HH:MM"},
      {{"--location", "91,30", "--zone", "Europe/Moscow", f}, "--location takes LAT,LON"},
      {{"--location", "59.9;30.3", "--zone", "Europe/Moscow", f}, "--location takes LAT,LON"},
      {{"--location", "59.9,181", "--zone", "Europe/Moscow", f}, "--location takes LAT,LON"},
      {{"--location", loc, "--zone", "Europe/Moscow", "--utc-offset", "+03:00", f},
       "--zone and --utc-offset do not go together"},
      {{"--location", loc, "--utc-offset", "+3", f}, "--utc-offset takes +HH:MM"},
      {{"--location", loc, "--utc-offset", "+14:30", f}, "--utc-offset takes +HH:MM"},
      {{"--place", "Мурманск", "--tolerance", "-1", f}, "--tolerance takes whole minutes"},
      {{"--place", "Мурманск", "--tolerance=2.5", f}, "--tolerance takes whole minutes"},
      {{"--place", "Мурманск", f, "--tolerance"}, "--tolerance takes whole minutes"},
      {{"--place", "Мурманск", "--channel", "4", f}, "--channel takes 1, 2 or 3"},
      {{"--place", "Мурманск", "--channel", "0", f}, "--channel takes 1, 2 or 3"},
      {{"--place", "Мурманск", "--depression", "19", f}, "--depression takes degrees from -5"},
      {{"--place", "Мурманск", "--depression", "six", f}, "--depression takes degrees"},
      {{"--place", "Мурманск", "--year", "2100", f}, "--year takes a year from 1901 to 2099"},
      {{"--place", "Мурманск", "--csv", f}, "unknown option \"--csv\" for check"},
      {{"--place", "Мурманск"}, "check takes one timer plan file or flash file"},
      {{"--place", "Мурманск", f, f}, "check takes one timer plan file or flash file"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "check");
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, 2) << c.problem << "\n" << r.err;
    // Compared as a prefix, so the message may go on after the text in the table, as it does where
    // a range or an example follows.
    EXPECT_EQ(r.err.rfind("l5s: " + c.problem, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("\nUsage: l5s check "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A name is no wrong usage, whatever the towns make of it: one far larger
// than the others of its name is taken, saying so on one line; a name that
// fits several of like size, or none, fails.
TEST_F(L5sCheck, APlaceNameTakesItsFarLargestTownOrFails) {
  // Run through l5s and not Json, because the notice about the choice of town goes to standard
  // error. The plan is St Petersburg's, so the tolerance of a whole day keeps its differences from
  // Moscow out of the exit status.
  const Result moscow = l5s({"check", "--place", "Москва", "--tolerance", "1440", "--json", flash});
  EXPECT_EQ(moscow.exit, 0) << moscow.err;
  EXPECT_EQ(moscow.err.rfind("l5s: --place \"Москва\" fits 2 towns; taking the far largest, "
                             "Москва, Москва, Россия (55.75, 37.62, Europe/Moscow); for another, "
                             "add its region or country after a comma, e.g. \"Москва, Айдахо\"",
                             0),
            0u)
      << moscow.err;
  EXPECT_EQ(std::count(moscow.err.begin(), moscow.err.end(), '\n'), 1) << moscow.err;
  // Standard output parses as JSON by itself: the notice has not been mixed into it.
  EXPECT_EQ(nlohmann::json::parse(moscow.out)["zone"], "Europe/Moscow");

  for (const char* name : {"Henderson", "Нигдебург"}) {
    const Result r = l5s({"check", "--place", name, flash});
    EXPECT_EQ(r.exit, 1) << name << "\n" << r.err;
    EXPECT_EQ(r.err.rfind("l5s: --place: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// Kazan from dusk to dawn with a cut-off from 01:00 to 05:00, which from
// April to September reaches past dawn: with its settings the plan does
// what they say; without, the cut-off looks like a fault, and the report
// says it cannot tell.
TEST_F(L5sCheck, ThePlansSettingsTellACutOffFromAFault) {
  // Kept in a string because it is used twice: written to a file here, and fed to standard input
  // further down.
  const std::string settings = R"({"year": 2027, "place": "Казань",
    "channels": [{"mode": "dusk_to_dawn", "night_cut_off": {"from": "01:00", "to": "05:00"}}]})";
  std::ofstream(test::PathOf(dir / "kazan.json")) << settings;
  ASSERT_EQ(l5s({"plan", dir / "kazan.json", dir / "kazan.bin"}).exit, 0);
  ASSERT_EQ(l5s({"convert", dir / "kazan.bin", dir / "kazan.l5s"}).exit, 0);

  const Result beside = l5s({"check", "--place", "Казань", dir / "kazan.bin"});
  EXPECT_EQ(beside.exit, 0) << beside.out << beside.err;
  EXPECT_NE(beside.out.find("year 2027 (from the settings beside the flash file)"),
            std::string::npos)
      << beside.out;
  // `plan` leaves the settings next to the flash file under its full name with ".plan.json" added,
  // and `check` finds them there without being told.
  EXPECT_NE(
      beside.out.find("Plan settings: " + dir / "kazan.bin.plan.json" + ", beside the flash file;"),
      std::string::npos)
      << beside.out;
  EXPECT_NE(beside.out.find("\n  Not differences: night cut-off 01:00–05:00, from the "
                            "settings.\n"),
            std::string::npos)
      << beside.out;
  const nlohmann::json json = Json({"--place", "Казань", dir / "kazan.bin"}, 0);
  EXPECT_EQ(json["settings_from"], "beside");
  ASSERT_EQ(json["channels"].size(), 1u);
  // The cut-off is taken into account before the differences are measured, so the figure is as
  // small as for a plan without one.
  EXPECT_LE(json["channels"][0]["max_deviation_minutes"].get<int>(), 1);
  EXPECT_EQ(json["channels"][0]["settings"]["night_cut_off"]["from"], "01:00");

  const Result blind = l5s({"check", "--place", "Казань", "--year", "2027", dir / "kazan.l5s"});
  // On a night with dawn at 04:59 the light goes off at 01:00 and does not come back at 05:00, so
  // it looks 239 minutes early at dawn. Without settings nothing explains that.
  EXPECT_EQ(blind.exit, 1) << blind.err;
  EXPECT_NE(blind.out.find("\n  Worst: -2"), std::string::npos) << blind.out;
  EXPECT_NE(blind.out.find(" at dawn "), std::string::npos) << blind.out;
  EXPECT_NE(blind.out.find("\nWithout the plan's settings a night cut-off or a channel's days "
                           "cannot be told from a fault; give them with --settings FILE"),
            std::string::npos)
      << blind.out;
  EXPECT_EQ(Json({"--place", "Казань", "--year", "2027", dir / "kazan.l5s"}, 1)["settings"],
            nullptr);

  // Given for the timer plan file: from a file, or read from standard input.
  const Result given =
      l5s({"check", "--place", "Казань", "--settings", dir / "kazan.json", dir / "kazan.l5s"});
  EXPECT_EQ(given.exit, 0) << given.out << given.err;
  // No --year was given: the settings supply it for a timer plan file too, which by itself would
  // be checked against today's year.
  EXPECT_NE(given.out.find("year 2027 (from the settings given)"), std::string::npos) << given.out;
  const Result piped = l5sReading(
      {"check", "--json", "--place", "Казань", "--settings", "-", dir / "kazan.l5s"}, settings);
  EXPECT_EQ(piped.exit, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
  const nlohmann::json fromInput = nlohmann::json::parse(piped.out);
  // Input read through "-" has no path, so the report and the error below name it "standard input"
  // where a file's name would stand.
  EXPECT_EQ(fromInput["settings"], "standard input");
  EXPECT_EQ(fromInput["settings_from"], "given");
  EXPECT_EQ(fromInput["year_from"], "settings");
  EXPECT_LE(fromInput["channels"][0]["max_deviation_minutes"].get<int>(), 1);
  const Result broken = l5sReading(
      {"check", "--place", "Казань", "--settings", "-", dir / "kazan.l5s"}, "{\"year\": ");
  EXPECT_EQ(broken.exit, 1);
  EXPECT_EQ(broken.err.rfind("l5s: Invalid plan settings \"standard input\": ", 0), 0u)
      << broken.err;
}

// A town or a zone that is not found is the same failure, exit status 1,
// whether the command line names it or plan settings do; only a command
// line that cannot be taken as written is wrong usage.
TEST_F(L5sCheck, ATownOrZoneNotFoundFailsAsInPlanSettings) {
  // `check` holds the options for the command line and `settings` the JSON members for the same
  // place, without braces, to be spliced into a settings object. `said` must turn up in the errors
  // of both commands.
  const struct {
    std::vector<std::string> check;
    std::string settings;  // the same place in plan settings
    std::string said;
  } cases[] = {
      {{"--place", "Железногорск"},
       R"("place": "Железногорск")",
       "\"Железногорск\" names 2 towns; add the region or the country after a comma"},
      {{"--place", "Нигдебург"}, R"("place": "Нигдебург")", "No town is called \"Нигдебург\""},
      {{"--location", "59.94,30.31", "--zone", "Europe/Nowhere"},
       R"("location": {"latitude": 59.94, "longitude": 30.31}, "zone": "Europe/Nowhere")",
       "the time zone \"Europe/Nowhere\" is not in the tz database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<std::string> args = c.check;
    args.insert(args.begin(), "check");
    args.push_back(flash);
    const Result checked = l5s(args);
    EXPECT_EQ(checked.exit, 1);
    EXPECT_NE(checked.err.find(c.said), std::string::npos) << checked.err;
    EXPECT_EQ(checked.err.find("Usage:"), std::string::npos) << checked.err;
    std::ofstream(test::PathOf(dir / "s.json"))
        << R"({"year": 2027, )" + c.settings + R"(, "channels": [{"mode": "off"}]})";
    // The one channel is off and the year is valid, so the place or zone is the only thing left
    // for `plan` to refuse.
    const Result planned = l5s({"plan", "--csv", dir / "s.json"});
    EXPECT_EQ(planned.exit, 1);
    EXPECT_NE(planned.err.find(c.said), std::string::npos) << planned.err;
  }
}

// FILE is told by its content, whatever its name; one that is neither
// fails as the flash file it would have to be.
TEST_F(L5sCheck, TellsPlanFilesFromFlashFilesByTheirContent) {
  // The two contents are stored under each other's extension. Neither copy has settings beside it,
  // which is why --year is given below.
  test::WriteBytes(dir / "plan.bin", test::ReadBytes(timerPlan));
  test::WriteBytes(dir / "flash.l5s", test::ReadBytes(flash));
  for (const char* name : {"plan.bin", "flash.l5s"}) {
    const nlohmann::json json = Json(
        {"--location", "59.94,30.31", "--zone", "Europe/Moscow", "--year", "2027", dir / name}, 0);
    EXPECT_LE(json["channels"][0]["max_deviation_minutes"].get<int>(), 1) << name;
  }
  test::Bytes damaged = test::ReadBytes(timerPlan);
  // Flipping one bit makes the check byte wrong and leaves the rest alone, so the file is still
  // recognised as a timer plan file. The error must say so, and not call it an invalid flash file.
  damaged.back() ^= 1;  // the last switch word's check byte
  test::WriteBytes(dir / "damaged.l5s", damaged);
  const Result r =
      l5s({"check", "--location", "1,2", "--utc-offset", "+00:00", dir / "damaged.l5s"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err.rfind("l5s: Invalid timer plan file \"" + dir / "damaged.l5s" + "\": ", 0), 0u)
      << r.err;
  // Two bytes are too few for either format. The place in the command is merely well formed, as
  // the file is refused before any comparison.
  test::WriteBytes(dir / "short.bin", {1, 2});
  const Result neither =
      l5s({"check", "--location", "1,2", "--utc-offset", "+00:00", dir / "short.bin"});
  EXPECT_EQ(neither.exit, 1);
  EXPECT_EQ(neither.err.rfind("l5s: Invalid flash file \"" + dir / "short.bin" + "\": ", 0), 0u)
      << neither.err;
}

}  // namespace
}  // namespace l5

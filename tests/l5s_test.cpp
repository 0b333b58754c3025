// Runs the l5s program itself, as a script would.
#include "conversion/flash_file.h"
#include "conversion/switch_word.h"
#include "planning/sun_times.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace l5 {
namespace {

using test::Bytes;

// What one run left behind. The exit code stays -1 when the program could not be started, which
// differs from the 0, 1 and 2 the tests expect.
struct Result {
  int exit = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing file shows up in the caller's comparison and not here.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifdef _WIN32

// Runs `program` with its output in two files of `dir`.
Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const test::TempDir& dir) {
  // CreateProcessA takes one command line, not a list. The quotes keep a path with spaces together
  // as one argument; the arguments themselves must hold no quote mark.
  std::string command = "\"" + program + "\"";
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  const std::string out = dir / ".stdout", err = dir / ".stderr";
  // TRUE makes the file handles inheritable. The child gets them only because CreateProcessA is
  // also told to inherit handles; both are needed for the redirection to work.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto open = [&inherit](const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE outFile = open(out), errFile = open(err);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  Result result;
  // The output goes to files, not pipes, so the child cannot block on a full pipe while this side
  // waits for it to end before reading anything.
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exit = static_cast<int>(code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  // Both handles must be closed before the files are removed below: they were opened without
  // delete sharing, and Windows refuses to delete a file held open that way.
  CloseHandle(outFile);
  CloseHandle(errFile);
  // The C runtime writes "\n" as "\r\n" to a file; compare texts as on POSIX.
  auto text = [](const std::string& path) {
    std::string t = ReadText(path), plain;
    // Drops a "\r" only when "\n" follows it, so "a\r\nb\rc" becomes "a\nb\rc" and a lone "\r"
    // still shows up as a difference.
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) plain += t[i];
    }
    return plain;
  };
  result.out = text(out);
  result.err = text(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

#else

Result RunProgram(const std::string& program, const std::vector<std::string>& args,
           const test::TempDir& dir) {
  std::vector<char*> argv;
  // Owns the writable strings that argv points into. It is filled completely before any pointer is
  // taken, because growing the vector afterwards would move the strings and leave argv dangling.
  // The program's path comes first, as argv[0], and a null pointer ends the list.
  std::vector<std::string> storage = {program};
  storage.insert(storage.end(), args.begin(), args.end());
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out = dir / ".stdout", err = dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child before the program starts: descriptors 1 and 2 become the two
  // files, emptied if they exist, while this process keeps its own output.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Result result;
  // A return value other than 0 is an error number and means there is no child to wait for, so
  // result.exit keeps its -1.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code; it gets 128 plus the signal number, as shells
    // report it. Signal 11 gives 139, so a crash cannot be mistaken for the exit codes 1 or 2 that
    // tests expect.
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadText(out);
  result.err = ReadText(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

#endif

// googletest builds a new fixture object for each test, so every test has its own `dir` for its
// input files, its results and the captured output.
class L5s : public testing::Test {
 protected:
  Result l5s(const std::vector<std::string>& args) { return RunProgram(L5S_PROGRAM, args, dir); }
  test::TempDir dir;
};

TEST_F(L5s, AnswersHelpAndVersion) {
  const Result version = l5s({"--version"});
  EXPECT_EQ(version.exit, 0);
  EXPECT_EQ(version.out, "l5s 1.0.0.4\n");
  const Result help = l5s({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("l5s convert FLASH PLAN"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

// Exit code 2 means the command line was wrong, as opposed to 1 for a command that was understood
// but failed. The cases cover no command, an unknown one, and too few or too many arguments.
// `rfind(text, 0) == 0` asks whether the message starts with that text.
TEST_F(L5s, WrongUsageExitsWith2) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"convert", "a"}, {"convert", "a", "b", "c"}, {"show"},
           {"show", "a", "b"}}) {
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err.rfind("l5s: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

TEST_F(L5s, ErrorsAreOneLineAndExit1) {
  test::WriteBytes(dir / "cut.bin", Bytes{1, 2, 3});
  test::WriteBytes(dir / "bad.l5s", Bytes{1, 2, 3, 4});
  Bytes damaged = test::WorkedPlanFile();
  // Flips one bit of a check byte. The list at offset 746 has its first switch word's check byte
  // at 750, so the file keeps its length and structure and only the comparison of word and check
  // byte can fail.
  damaged[750] ^= 1;
  test::WriteBytes(dir / "damaged.l5s", damaged);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"convert", dir / "none.bin", dir / "p.l5s"},
       "l5s: flash file \"" + dir / "none.bin" + "\" does not exist\n"},
      {{"convert", dir / "cut.bin", dir / "p.l5s"},
       "l5s: Invalid flash file \"" + dir / "cut.bin" +
           "\": it is 3 bytes long, too short for its header (5 bytes)\n"},
      {{"show", dir / "none.l5s"},
       "l5s: Cannot open file \"" + dir / "none.l5s" + "\". " + test::kNoSuchFile + "\n"},
      {{"show", dir / "bad.l5s"},
       "l5s: Invalid timer plan file \"" + dir / "bad.l5s" +
           "\": its header holds a path of 4 bytes, but the file ends after 4\n"},
      {{"show", dir / "damaged.l5s"},
       "l5s: Invalid timer plan file \"" + dir / "damaged.l5s" +
           "\": the check byte at offset 750 does not match its switch word\n"},
  };
  // The whole error text is compared, so a second line or a changed word fails. Standard output
  // must stay empty, so that a script reading it does not take an error for a result.
  for (const auto& c : cases) {
    const Result r = l5s(c.args);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // Both failing conversions above name p.l5s as their target; neither may leave a plan file
  // behind.
  EXPECT_FALSE(test::Exists(dir / "p.l5s"));
}

TEST_F(L5s, ShowsTheWorkedExample) {
  test::WriteBytes(dir / "p.l5s", test::WorkedPlanFile());
  const Result r = l5s({"show", dir / "p.l5s"});
  EXPECT_EQ(r.exit, 0) << r.err;
  // Days with equal switch points share one list, here days 0 and 2. The offsets follow from the
  // list sizes, 2 bytes plus 3 for each switch word: 746 + 2 + 2 * 3 = 754, and 754 + 2 + 3 = 759.
  EXPECT_EQ(r.out,
            "Flash file: C:\\p\\x.bin\n"
            "\n"
            "Day list at offset 746, 2 switch words, days 0, 2:\n"
            "  02:00:00  ch1 on   ch2 off  ch3 off\n"
            "  12:00:00  ch1 off  ch2 off  ch3 off\n"
            "\n"
            "Day list at offset 754, 1 switch word, days 1:\n"
            "  02:00:00  ch1 on   ch2 on   ch3 off\n"
            "\n"
            "Day list at offset 759, 1 switch word, days 365:\n"
            "  00:00:00  ch1 on   ch2 on   ch3 off\n"
            "\n"
            "Days without switch points: 3-364\n");
  const Result json = l5s({"show", "--json", dir / "p.l5s"});
  EXPECT_EQ(json.exit, 0);
  // The JSON text escapes each backslash of the path, and the C++ literal escapes each of those
  // again, hence four for one.
  EXPECT_NE(json.out.find("\"flash_path\": \"C:\\\\p\\\\x.bin\""), std::string::npos) << json.out;
  // In JSON the days are pairs of first and last day, so a single day 0 is [0, 0], where the text
  // form prints just 0.
  EXPECT_NE(json.out.find("{\"offset\": 746, \"days\": [[0, 0], [2, 2]]"), std::string::npos);
  EXPECT_NE(json.out.find("\"empty_days\": [[3, 364]]"), std::string::npos);
}

// What `show` must print for a plan, derived from the points directly.
std::string ExpectedLists(const TYearPlan& plan) {
  // Groups the days by their switch points. The map alone would sort the lists by content, so
  // `order` remembers each list when its first day is met, which is the order `show` prints them
  // in. The third field of a switch point is not part of the key, so it cannot split a group.
  std::map<std::vector<std::pair<std::uint16_t, std::uint8_t>>, std::vector<int>> daysOf;
  std::vector<std::vector<std::pair<std::uint16_t, std::uint8_t>>> order;
  for (int day = 0; day < 366; ++day) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> key;
    for (const auto& p : plan.Days[day].Points) key.emplace_back(p.Time, p.State);
    if (key.empty()) continue;
    if (daysOf[key].empty()) order.push_back(key);
    daysOf[key].push_back(day);
  }
  std::string text;
  for (const auto& key : order) {
    text += "days";
    for (const int day : daysOf[key]) text += " " + std::to_string(day);
    text += ":";
    for (const auto& [time, state] : key) {
      // Time counts steps of 2 seconds, 43200 to a day, and the plan keeps steps of 15 seconds,
      // rounded down. Time 100 is 200 s; 200 / 15 * 15 gives 195 s, printed as 00:03:15. The
      // division must come before the second multiplication, or nothing would be rounded.
      const unsigned seconds = time * 2 / 15 * 15;
      char line[64];
      // State holds three base-5 digits, channel 1 in the lowest, and any digit but 0 means on.
      // State 124 is 4 + 4 * 5 + 4 * 25, so all three are on; state 5 gives 010. The last % 5
      // matters for 125 to 127, where the third digit wraps to 0 and channel 3 is off.
      std::snprintf(line, sizeof line, " %02u:%02u:%02u/%d%d%d", seconds / 3600, seconds / 60 % 60,
                    seconds % 60, state % 5 != 0, state / 5 % 5 != 0, state / 25 % 5 != 0);
      text += line;
    }
    text += "\n";
  }
  return text;
}

// The same from show's text: day ranges expanded, channels as digits.
std::string ListsFromShow(const std::string& shown) {
  std::istringstream in(shown);
  std::string line, text;
  while (std::getline(in, line)) {
    // Only list headings and the indented switch lines are used; the flash file line and the line
    // of empty days match neither branch. The newline goes in front of every list but the first,
    // and the return adds the last one, which gives the same layout as ExpectedLists.
    if (line.rfind("Day list at offset", 0) == 0) {
      if (!text.empty()) text += "\n";
      text += "days";
      std::istringstream ranges(line.substr(line.find("days ") + 5));
      std::string range;
      while (std::getline(ranges, range, ',')) {
        int first = 0, last = 0;
        // A single day converts one number, so it becomes a range of one: "3-5" gives 3 4 5, and "
        // 2:" gives 2. sscanf skips the leading blank and stops at the colon.
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) < 2) last = first;
        for (int day = first; day <= last; ++day) text += " " + std::to_string(day);
      }
      text += ":";
    } else if (line.rfind("  ", 0) == 0) {
      // Characters 2 to 9 are the time. "  02:00:00  ch1 on   ch2 off  ch3 off" becomes "
      // 02:00:00/100"; "ch1 off" does not contain "ch1 on", so the searches cannot confuse the
      // two.
      text += " " + line.substr(2, 8) + "/" + (line.find("ch1 on") != std::string::npos ? "1" : "0") +
              (line.find("ch2 on") != std::string::npos ? "1" : "0") +
              (line.find("ch3 on") != std::string::npos ? "1" : "0");
    }
  }
  return text.empty() ? text : text + "\n";
}

TEST_F(L5s, RoundTripKeepsEverySwitchPoint) {
  // The fixed seed makes each run test the same plan. The numbers are taken with % straight from
  // the generator, whose sequence the C++ standard fixes, so every platform gets that plan too.
  std::mt19937 random(20261215);
  TYearPlan plan;
  // Only 12 lists for 366 days, so many days share one and the folding of equal days is tested;
  // about one day in five stays empty.
  std::vector<std::vector<TSwitchPoint>> pool(12);
  for (auto& list : pool) {
    const int count = 1 + static_cast<int>(random() % 9);
    for (int i = 0; i < count; ++i) {
      // Braces evaluate their values from left to right, so the time is drawn before the state on
      // every compiler; a plain function call would not promise that order.
      list.push_back({static_cast<std::uint16_t>(random() % 43200),
                      static_cast<std::uint8_t>(random() % 128), 0});
    }
  }
  for (auto& day : plan.Days) {
    if (random() % 5 != 0) day.Points = pool[random() % pool.size()];
  }
  // Replaces whatever day 365 drew. The order and the repeated point must both survive: the
  // expected line is "days 365: 23:59:45/111 00:00:00/000 00:00:00/000", with 43199 * 2 = 86398 s
  // rounded down to 86385.
  plan.Days[365].Points = {{43199, 124, 0}, {0, 0, 0}, {0, 0, 0}};  // unsorted, duplicate
  WriteFlashFile(dir / "r.bin", plan);

  ASSERT_EQ(l5s({"convert", dir / "r.bin", dir / "r.l5s"}).exit, 0);
  const Result shown = l5s({"show", dir / "r.l5s"});
  ASSERT_EQ(shown.exit, 0) << shown.err;
  EXPECT_EQ(ListsFromShow(shown.out), ExpectedLists(plan));
  EXPECT_EQ(shown.out.rfind("Flash file: " + dir / "r.bin\n", 0), 0u);
}

TEST_F(L5s, PlanSettingsBecomeTheTimesShown) {
  // Moscow without daylight saving; channel 1 dusk to dawn, channel 2 fixed
  // with a night cut-off, channel 3 forced on over New Year.
  const std::string settings = R"({
    "year": 2027,
    "location": {"latitude": 55.75, "longitude": 37.62},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "channels": [
      {"mode": "dusk_to_dawn", "on_offset_minutes": 10, "off_offset_minutes": -10,
       "depression_degrees": 0.833},
      {"mode": "fixed", "on": "17:30", "off": "07:00",
       "night_cut_off": {"from": "01:00", "to": "05:00"}},
      {"mode": "off", "exceptions": [{"from": "2027-12-31", "to": "2027-12-31", "state": "on"}]}
    ]})";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before l5s reads it. A named stream would still be open, perhaps with the text in its
  // buffer.
  std::ofstream(dir / "s.json") << settings;
  const Result planned = l5s({"plan", dir / "s.json", dir / "y.bin"});
  ASSERT_EQ(planned.exit, 0) << planned.err;
  EXPECT_TRUE(test::Exists(dir / "y.bin.plan.json"));
  ASSERT_EQ(l5s({"convert", dir / "y.bin", dir / "y.l5s"}).exit, 0);
  const Result shown = l5s({"show", "--year", "2027", dir / "y.l5s"});
  ASSERT_EQ(shown.exit, 0) << shown.err;

  // 20 June 2027, day 170: sunrise and sunset from the sun's own table.
  const planning::SunDay sun = planning::SunTimes(2027, 6, 20, 55.75, 37.62);
  // Turns minutes after local midnight into the text of a switch line, rounded to the nearest
  // minute: 225.6 gives 03:46:00. It does not wrap, so the value must lie within the day.
  auto clock = [](double minutes) {
    char text[32];
    const int m = static_cast<int>(std::lround(minutes));
    std::snprintf(text, sizeof text, "%02d:%02d:00", m / 60, m % 60);
    return std::string(text);
  };
  // Each line gives all three channels from that time on. At 00:00 channels 1 and 2 are still on
  // from the evening before. The cut-off turns channel 2 off at 01:00 and on again from 05:00
  // until 07:00. The 180 brings the sun's UTC minutes to local time; the offsets of 10 shorten the
  // night at both ends, and the early June sunrise puts channel 1's switch-off before 05:00.
  const std::string june20 =
      "days 170 (2027-06-20):\n"
      "  00:00:00  ch1 on   ch2 on   ch3 off\n"
      "  01:00:00  ch1 on   ch2 off  ch3 off\n"
      "  " + clock(sun.sunriseUtc + 180 - 10) + "  ch1 off  ch2 off  ch3 off\n"
      "  05:00:00  ch1 off  ch2 on   ch3 off\n"
      "  07:00:00  ch1 off  ch2 off  ch3 off\n"
      "  17:30:00  ch1 off  ch2 on   ch3 off\n"
      "  " + clock(sun.sunsetUtc + 180 + 10) + "  ch1 on   ch2 on   ch3 off\n";
  EXPECT_NE(shown.out.find(june20), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("days 364-365 (2027-12-31..2027-12-31):\n"
                           "  00:00:00  ch1 on   ch2 on   ch3 on\n"),
            std::string::npos)
      << "the repeated 31 December folds with the real one";
}

TEST_F(L5s, PlanReplacesAFlashFileMadeElsewhereOnlyWithForce) {
  std::ofstream(dir / "s.json") << R"({"year": 2027,
    "location": {"latitude": 55.75, "longitude": 37.62},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "channels": [{"mode": "fixed", "on": "18:00", "off": "06:00"}, {"mode": "off"}, {"mode": "off"}]})";
  // Three arbitrary bytes serve as a flash file with no settings file beside it, which is what
  // makes `plan` refuse to overwrite it.
  test::WriteBytes(dir / "made.bin", {1, 2, 3});
  const Result refused = l5s({"plan", dir / "s.json", dir / "made.bin"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_EQ(refused.err, "l5s: flash file \"" + dir / "made.bin" +
                             "\" has no settings beside it (\"" + dir / "made.bin.plan.json" +
                             "\"), so it was made elsewhere; --force replaces it\n");
  // A refusal must change nothing: the old bytes are still there, and no settings file has
  // appeared that would let the next run through without --force.
  EXPECT_EQ(test::ReadBytes(dir / "made.bin"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(test::Exists(dir / "made.bin.plan.json"));

  const Result forced = l5s({"plan", "--force", dir / "s.json", dir / "made.bin"});
  ASSERT_EQ(forced.exit, 0) << forced.err;
  EXPECT_TRUE(test::Exists(dir / "made.bin.plan.json"));
  EXPECT_NE(test::ReadBytes(dir / "made.bin"), (Bytes{1, 2, 3}));
  // Now it has its settings, and plans replace it without --force.
  EXPECT_EQ(l5s({"plan", dir / "s.json", dir / "made.bin"}).exit, 0);

  // The text is kept before the run so that the file can be compared afterwards. Even --force must
  // not let the output overwrite the settings it is made from.
  const std::string settings = ReadText(dir / "s.json");
  const Result own = l5s({"plan", "--force", dir / "s.json", dir / "s.json"});
  EXPECT_EQ(own.exit, 1);
  EXPECT_EQ(own.err,
            "l5s: the flash file \"" + dir / "s.json" + "\" is the settings file itself\n");
  EXPECT_EQ(ReadText(dir / "s.json"), settings);
  // A missing flash path and a misspelled option are usage errors. The second case names a file
  // that could be replaced by now, so only the unknown option can be what stops it.
  EXPECT_EQ(l5s({"plan", "--force", dir / "s.json"}).exit, 2);
  EXPECT_EQ(l5s({"plan", "--frce", dir / "s.json", dir / "made.bin"}).exit, 2);
}

TEST_F(L5s, PlanTakesATownByName) {
  // These settings give neither a location nor a time zone; both have to come from the town's
  // name.
  auto settings = [](const std::string& place) {
    return R"({"year": 2027, "place": ")" + place + R"(",
      "channels": [{"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
                    "depression_degrees": 0.833}, {"mode": "off"}, {"mode": "off"}]})";
  };
  std::ofstream(dir / "spb.json") << settings("Санкт-Петербург");
  std::ofstream(dir / "two.json") << settings("Железногорск");
  const Result spb = l5s({"plan", dir / "spb.json", dir / "spb.bin"});
  const Result two = l5s({"plan", dir / "two.json", dir / "two.bin"});
#ifndef _WIN32
  ASSERT_EQ(spb.exit, 0) << spb.err;
  // The settings written beside the flash file keep the name and add what it was resolved to. The
  // latitude is compared only up to its first decimal, so finer digits may differ.
  const std::string written = ReadText(dir / "spb.bin.plan.json");
  EXPECT_NE(written.find("\"place\": \"Санкт-Петербург\""), std::string::npos) << written;
  EXPECT_NE(written.find("\"latitude\": 59.9"), std::string::npos) << written;
  EXPECT_NE(written.find("\"zone\": \"Europe/Moscow\""), std::string::npos) << written;
  EXPECT_EQ(two.exit, 1);
  // Only the start of the message is fixed. The regions offered after it are checked separately,
  // so their order does not matter.
  EXPECT_EQ(two.err.rfind("l5s: Invalid plan settings \"" + dir / "two.json" +
                              "\": place: \"Железногорск\" names 2 towns; add the region or the "
                              "country after a comma: Железногорск, ",
                          0),
            0u)
      << two.err;
  EXPECT_NE(two.err.find("Красноярский край"), std::string::npos) << two.err;
  EXPECT_EQ(std::count(two.err.begin(), two.err.end(), '\n'), 1) << "one line";
#else
  EXPECT_EQ(spb.exit, 1);
  EXPECT_NE(spb.err.find("place: Places by name"), std::string::npos) << spb.err;
  EXPECT_NE(spb.err.find("are not available in this build"), std::string::npos) << spb.err;
#endif
  // Holds in both builds: whether the name is ambiguous or towns are not available, no flash file
  // may be written.
  EXPECT_FALSE(test::Exists(dir / "two.bin"));
}

// Ties the stored sample to its generator byte for byte: a change to the generator's output fails
// here until the stored file is made again.
TEST_F(L5s, SampleIsWhatItsGeneratorWrites) {
  const Result made = RunProgram(MAKE_SAMPLE_PROGRAM, {dir / "sample.bin"}, dir);
  ASSERT_EQ(made.exit, 0) << made.err;
  EXPECT_EQ(test::ReadBytes(dir / "sample.bin"), test::ReadBytes(SAMPLE_FLASH_FILE));

  ASSERT_EQ(l5s({"convert", SAMPLE_FLASH_FILE, dir / "sample.l5s"}).exit, 0);
  const Result shown = l5s({"show", dir / "sample.l5s"});
  ASSERT_EQ(shown.exit, 0) << shown.err;
  // New Year's days carry the festive channel from sunset to 23:00.
  EXPECT_NE(shown.out.find("days 0-9:\n"
                           "  00:00:00  ch1 on   ch2 on   ch3 off\n"
                           "  01:00:00  ch1 on   ch2 off  ch3 off\n"
                           "  05:00:00  ch1 on   ch2 on   ch3 off\n"
                           "  08:50:00  ch1 off  ch2 off  ch3 off\n"
                           "  16:30:00  ch1 on   ch2 on   ch3 on\n"
                           "  23:00:00  ch1 on   ch2 on   ch3 off\n"),
            std::string::npos)
      << shown.out;
  // Every one of the 366 days has at least one switch point, so the line of empty days says "none"
  // instead of listing ranges.
  EXPECT_NE(shown.out.find("Days without switch points: none"), std::string::npos);
}

}  // namespace
}  // namespace l5

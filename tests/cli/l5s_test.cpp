// Runs the l5s program itself, as a script would.
#include "cli/messages.h"
#include "cli/problem_text.h"
#include "conversion/day_folding.h"
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file.h"
#include "conversion/switch_word.h"
#include "conversion/system_strings.h"
#include "planning/sun_times.h"
#include "tests/cli/l5s_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

namespace l5 {
namespace {

using test::Bytes;
using test::L5s;
using test::ReadText;
using test::Result;
using test::RunProgram;

// The version line is compared whole, its newline included, so a new version number means changing
// the expected text here too. The help is searched for one usage line, so its wording can grow
// without breaking the test, but it has to go to stdout: stderr must stay empty.
TEST_F(L5s, AnswersHelpAndVersion) {
  const Result version = l5s({"--version"});
  EXPECT_EQ(version.exit, 0);
  EXPECT_EQ(version.out, "l5s 1.0.0.4\n");
  const Result help = l5s({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("l5s convert FLASH PLAN"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

// How the words of a command line are taken, run in `dir`, which holds a
// timer plan file under the names "p.l5s", "-odd.l5s" and "-".
TEST_F(L5s, TakesCommandLinesAsUsersExpect) {
  // Three names for the same bytes: an ordinary one, one that begins with a dash like an option,
  // and a lone dash. A case that succeeds therefore shows how the word was read, not what the file
  // held. "-odd.l5s" is an unknown option when given bare and a file name after "--", while "-" is
  // a file name in both positions tried.
  for (const char* name : {"p.l5s", "-odd.l5s", "-"}) {
    test::WriteBytes(dir / name, test::WorkedPlanFile());
  }
  test::WriteBytes(dir / "f.bin", test::WorkedFlashFile());
  // Selects the checks of the switch below. kWrongUsage is exit 2 with the usage after the
  // message, kFailure is exit 1, and the other four are exit 0, told apart by what was printed or
  // written.
  enum Expect { kWrongUsage, kListing, kJson, kHelp, kFailure, kWritten };
  // The text for kWrongUsage leaves out the "l5s: " prefix, which the check adds, while the text
  // for kFailure carries it. For kWritten it is the name of the file that must exist afterwards.
  // Several usage texts are only the beginning of the message, such as "convert takes", since the
  // check looks at the start of stderr.
  const struct {
    std::vector<std::string> args;
    Expect expect;
    std::string text;  // in stderr for kWrongUsage and kFailure, in stdout for kHelp
  } cases[] = {
      {{}, kWrongUsage, "no command given"},
      {{"frobnicate"}, kWrongUsage, "unknown command \"frobnicate\""},
      {{"--jsn"}, kWrongUsage, "unknown option \"--jsn\""},
      {{"-x"}, kWrongUsage, "unknown option \"-x\""},
      {{"--version", "show"}, kWrongUsage, "--version takes nothing after it"},
      {{"convert", "a"}, kWrongUsage, "convert takes a flash file and a timer plan file"},
      {{"convert", "a", "b", "c"}, kWrongUsage, "convert takes"},
      {{"convert", "--json", "f.bin", "q.l5s"},
       kWrongUsage,
       "unknown option \"--json\" for convert"},
      {{"show"}, kWrongUsage, "show takes one timer plan file"},
      {{"show", "a", "b"}, kWrongUsage, "show takes one timer plan file"},
      {{"show", "--jsn", "p.l5s"}, kWrongUsage, "unknown option \"--jsn\" for show"},
      {{"show", "-x", "p.l5s"}, kWrongUsage, "unknown option \"-x\" for show"},
      {{"show", "-odd.l5s"}, kWrongUsage, "unknown option \"-odd.l5s\" for show"},
      {{"show", "--json=yes", "p.l5s"}, kWrongUsage, "unknown option \"--json=yes\""},
      {{"show", "p.l5s", "--year"}, kWrongUsage, "--year takes a year from 1901 to 2099"},
      {{"show", "--year", "1900", "p.l5s"}, kWrongUsage, "--year takes a year"},
      {{"show", "--year=20x7", "p.l5s"}, kWrongUsage, "--year takes a year"},
      {{"plan", "s.json"}, kWrongUsage, "plan takes a settings file and a flash file"},
      {{"show", "p.l5s"}, kListing, ""},
      {{"show", "--", "-odd.l5s"}, kListing, ""},
      {{"show", "-"}, kListing, ""},
      {{"show", "p.l5s", "--json"}, kJson, ""},
      {{"show", "--year=2027", "--json", "--", "-"}, kJson, ""},
      {{"-h"}, kHelp, "Usage: l5s convert FLASH PLAN"},
      {{"show", "--help"}, kHelp, "Usage: l5s show [--json] [--year YEAR] PLAN"},
      {{"show", "--jsn", "-h"}, kHelp, "Usage: l5s show"},
      {{"convert", "-h"}, kHelp, "Usage: l5s convert FLASH PLAN"},
      {{"plan", "--help"}, kHelp, "Usage: l5s plan [--force] SETTINGS.json FLASH"},
      {{"show", "--", "--help"}, kFailure, "l5s: Cannot open file \"" + dir / "--help" + "\". "},
      {{"convert", "--", "f.bin", "-new.l5s"}, kWritten, "-new.l5s"},
  };
  // The command line is joined into one string for SCOPED_TRACE, so a failing check names the case
  // it belongs to. With no arguments the trace is plain "l5s".
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE("l5s" + line);
    // The working folder is `dir`, because the cases use bare names such as "p.l5s". Run
    // elsewhere, the listing cases would fail for want of a file and "-new.l5s" would be written
    // into some other folder.
    const Result r = l5s(c.args, dir.path());
    switch (c.expect) {
      case kWrongUsage:
        EXPECT_EQ(r.exit, 2);
        // rfind with position 0 can match at index 0 alone, so this asks whether stderr starts
        // with the text. It gives 0 on a match and npos otherwise, without searching the rest of
        // the string as find would.
        EXPECT_EQ(r.err.rfind("l5s: " + c.text, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("\nUsage: "), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        break;
      case kListing:
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out.rfind("Flash file: C:\\p\\x.bin\n", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
        break;
      case kJson:
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
        EXPECT_EQ(r.err, "");
        break;
      case kHelp:
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out.rfind(c.text, 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
        break;
      // "--help" after "--" is a file name, and no such file exists in `dir`, so this is a failure
      // to open it and not a request for help. The expected text stops after the quoted path and
      // its full stop, because the reason that follows comes from the system.
      case kFailure:
        EXPECT_EQ(r.exit, 1);
        EXPECT_EQ(r.err.rfind(c.text, 0), 0u) << r.err;
        break;
      case kWritten:
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_TRUE(test::Exists(dir / c.text));
        break;
    }
  }
  // A command's help describes that command alone.
  const Result help = l5s({"show", "--help"});
  // The first check fails if the general help, which names convert, is printed for "show --help".
  // The second makes sure that the option's description is there, so a cut-down help does not pass
  // merely by leaving convert out.
  EXPECT_EQ(help.out.find("convert"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--year YEAR"), std::string::npos) << help.out;
}

// Each stderr is compared as a whole, up to its single line end, so a second line or a usage text
// after the message fails the test. A command line that is well formed but meets a bad file gives
// exit 1, unlike the 2 of wrong usage.
TEST_F(L5s, ErrorsAreOneLineAndExit1) {
  test::WriteBytes(dir / "cut.bin", Bytes{1, 2, 3});
  test::WriteBytes(dir / "bad.l5s", Bytes{1, 2, 3, 4});
  Bytes damaged = test::WorkedPlanFile();
  // Offset 750 lies inside the first day list, which runs from 746 up to the next list at 754.
  // Flipping one bit there leaves the length and the path intact, so the file gets past the header
  // checks and fails on the check byte itself.
  damaged[750] ^= 1;
  test::WriteBytes(dir / "damaged.l5s", damaged);
  // The four bytes of bad.l5s are a complete start of a header: the fourth, with value 4, is the
  // length of the path that should follow, and the file ends right there. The message therefore
  // speaks of a path of 4 bytes and a file that ends after 4.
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
  for (const auto& c : cases) {
    const Result r = l5s(c.args);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // The two failed conversions were both to write p.l5s. Its absence shows that a refused flash
  // file leaves no empty or partial plan file behind.
  EXPECT_FALSE(test::Exists(dir / "p.l5s"));
}

// Days 0 and 2 have the same switch points and share one list, while day 1 has its own. The
// offsets follow from the sizes: each word takes 3 bytes and each list 2 more, so two words fill
// 746 to 753 and one word fills 754 to 758, which puts the last list at 759.
TEST_F(L5s, ShowsTheWorkedExample) {
  test::WriteBytes(dir / "p.l5s", test::WorkedPlanFile());
  const Result r = l5s({"show", dir / "p.l5s"});
  EXPECT_EQ(r.exit, 0) << r.err;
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
}

// The names of every object's fields, in order, with values left out.
std::string Shape(const nlohmann::json& json) {
  // Numbers, texts, booleans and null add nothing, so null and "2027-01-03" have the same shape,
  // while a missing field or a list of another length differs. nlohmann::json keeps keys sorted,
  // so the order they were printed in does not matter. {"year": null, "days": [{"first": 0}]}
  // gives "{days:[{first:,},],year:,}".
  std::string shape;
  if (json.is_object()) {
    shape += "{";
    for (const auto& [key, value] : json.items()) shape += key + ":" + Shape(value) + ",";
    shape += "}";
  } else if (json.is_array()) {
    shape += "[";
    for (const auto& value : json) shape += Shape(value) + ",";
    shape += "]";
  }
  return shape;
}

TEST_F(L5s, ShowsTheWorkedExampleAsJson) {
  test::WriteBytes(dir / "p.l5s", test::WorkedPlanFile());
  const Result plain = l5s({"show", "--json", dir / "p.l5s"});
  ASSERT_EQ(plain.exit, 0) << plain.err;
  const nlohmann::json json = nlohmann::json::parse(plain.out);
  EXPECT_EQ(json["flash_path"], "C:\\p\\x.bin");
  // Without --year the field is present and null, not left out. operator[] on a const object needs
  // the key to exist, and a reader of this output can rely on the same set of fields in both
  // forms.
  EXPECT_TRUE(json["year"].is_null());
  // ASSERT rather than EXPECT, because the lines below index the lists by number. On a shorter
  // array those reads would go out of bounds instead of reporting a failure.
  ASSERT_EQ(json["lists"].size(), 3u);
  const nlohmann::json& first = json["lists"][0];
  EXPECT_EQ(first["offset"], 746);
  // A single day is a range whose first and last are equal. Days 0 and 2 are not neighbours, so
  // they take two ranges. The date fields are there even without a year, holding null.
  EXPECT_EQ(first["days"], nlohmann::json::parse(R"([
      {"first": 0, "last": 0, "first_date": null, "last_date": null},
      {"first": 2, "last": 2, "first_date": null, "last_date": null}])"));
  // The word packs time and channels. 8672 is 8192 + 480: 480 steps of 15 seconds are 7200
  // seconds, or 02:00:00, and the 8192 is channel 1 being on. 2880 has no channel bit, and 2880
  // steps are 43200 seconds, or 12:00:00 with everything off.
  EXPECT_EQ(first["words"], nlohmann::json::parse(R"([
      {"word": 8672, "time": "02:00:00", "seconds": 7200,
       "channels": {"ch1": true, "ch2": false, "ch3": false}},
      {"word": 2880, "time": "12:00:00", "seconds": 43200,
       "channels": {"ch1": false, "ch2": false, "ch3": false}}])"));
  EXPECT_EQ(json["lists"][1]["words"][0]["channels"],
            nlohmann::json::parse(R"({"ch1": true, "ch2": true, "ch3": false})"));
  EXPECT_EQ(json["lists"][2]["days"][0]["first"], 365);
  EXPECT_EQ(json["empty_days"], nlohmann::json::parse(R"([
      {"first": 3, "last": 364, "first_date": null, "last_date": null}])"));

  // With a year the dates fill in and nothing else changes.
  const Result dated = l5s({"show", "--json", "--year", "2027", dir / "p.l5s"});
  ASSERT_EQ(dated.exit, 0) << dated.err;
  const nlohmann::json withYear = nlohmann::json::parse(dated.out);
  // Comparing shapes covers the fields of every list and range at once, so the checks after it
  // need to look at only a few dates.
  EXPECT_EQ(Shape(withYear), Shape(json));
  EXPECT_EQ(withYear["year"], 2027);
  // Days count from 0, so day 2 is 3 January. 2027 has 365 days, numbered 0 to 364, which makes
  // day 364 the 31st of December. Day 365 has no date of its own in such a year and repeats the
  // 31st, so the empty range and the last list end on the same date.
  EXPECT_EQ(withYear["lists"][0]["days"][1]["first_date"], "2027-01-03");
  EXPECT_EQ(withYear["empty_days"][0]["last_date"], "2027-12-31");
  EXPECT_EQ(withYear["lists"][2]["days"][0]["last_date"], "2027-12-31");
}

// The worked example's timer plan file with another path in its header.
Bytes WorkedPlanFileFor(const std::string& flashPath) {
  // The file is built again through the library, not patched, because the path stands near the
  // front and its length is stored before it: a longer or shorter path moves everything behind it.
  // FoldDays works on the plan in place and has to come before encoding, as days with equal points
  // share a list in the file.
  TYearPlan plan;
  TStateCodes codes;
  ParseFlashFile(test::WorkedFlashFile(), "worked.bin", plan, codes);
  FoldDays(plan);
  return EncodePlanFile(plan, flashPath);
}

// Nothing in `text` but line ends and printable UTF-8: no C0 or C1 control,
// no DEL, no byte outside a valid sequence.
bool OnlyPrintable(const std::string& text) {
  // UTF-8 writes the C1 controls U+0080 to U+009F as 0xC2 followed by 0x80 to 0x9F, so the byte
  // after a 0xC2 decides. U+0098 is C2 98 and is refused, whereas a no-break space is C2 A0 and
  // passes. 0xC2 cannot occur inside another character, since continuation bytes end at 0xBF.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // At the end of the text the next byte counts as 0, so a 0xC2 standing last is refused as well
    // and nothing is read past the end.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if ((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && next < 0xA0)) return false;
  }
  // Finds bytes that are not valid UTF-8 by writing the text twice: `ignore` drops such bytes and
  // `replace` puts U+FFFD in their place. The two results are equal exactly when there was nothing
  // to drop or replace. The default handler would throw instead of giving an answer.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore) ==
         nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A header path can hold any 1251 byte; the listing must not let one clear
// the screen, retitle the window, ring the bell or break the line, and JSON
// must carry it unchanged.
TEST_F(L5s, ShowPrintsHostileHeaderPathsAsEscapes) {
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"C:\\p\\\x1b[2J\x1b[Hx.bin", "C:\\p\\\\x1b[2J\\x1b[Hx.bin"},
      {"\x1b]0;owned\x07.bin", "\\x1b]0;owned\\x07.bin"},
      {"bell\x07\x07.bin", "bell\\x07\\x07.bin"},
      {"two\nlines\r.bin", "two\\nlines\\r.bin"},
      {"tab\there\x7f\x01.bin", "tab\\there\\x7f\\x01.bin"},
      {"c1\u0098.bin", "c1\\u0098.bin"},  // the one C1 control 1251 decodes to
      {"C:\\Лампы\\улица №5.bin", "C:\\Лампы\\улица №5.bin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    test::WriteBytes(dir / "h.l5s", WorkedPlanFileFor(c.path));
    const Result shown = l5s({"show", dir / "h.l5s"});
    ASSERT_EQ(shown.exit, 0) << shown.err;
    // The heading ends at the first empty line. Taking all the text before it, rather than the
    // first line, means that a raw line break from the path would show up in the comparison.
    EXPECT_EQ(shown.out.substr(0, shown.out.find("\n\n")), "Flash file: " + c.shown);
    EXPECT_TRUE(OnlyPrintable(shown.out));

    const Result json = l5s({"show", "--json", dir / "h.l5s"});
    ASSERT_EQ(json.exit, 0) << json.err;
    // Two separate demands: the raw output must hold no control characters, and the parsed value
    // must equal the original path. The first alone would accept a path altered for display, and
    // the second alone would accept a raw DEL or C1 byte, which JSON permits inside a string.
    EXPECT_TRUE(OnlyPrintable(json.out)) << json.out;
    ASSERT_TRUE(nlohmann::json::accept(json.out)) << json.out;
    EXPECT_EQ(nlohmann::json::parse(json.out)["flash_path"], c.path);
  }
}

// Messages quote paths and file contents as the library met them; printed,
// they stay one line of visible text.
TEST_F(L5s, ErrorMessagesPrintHostileTextAsEscapes) {
  std::ofstream(dir / "s.json") << R"({
    "year": 2027,
    "location": {"latitude": 55.75, "longitude": 37.62},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "\u001b]0;owned\u0007\u009b2J"},
    "channels": [{"mode": "off"}, {"mode": "off"}, {"mode": "off"}]})";
  // Entries that end in a line end give the whole first line, while those for files that cannot be
  // opened stop before the system's own reason. In the POSIX entry 0xFF never occurs in UTF-8,
  // 0xC3 lacks its continuation byte, and ED A0 80 would be a surrogate. Each bad byte is escaped
  // by itself, and the "(" after 0xC3 survives.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"show", dir / "a\x1b[2J\x1b]0;owned\x07\nb.l5s"},
       "l5s: Cannot open file \"" + dir / "a\\x1b[2J\\x1b]0;owned\\x07\\nb.l5s" + "\". "},
      {{"convert", dir / "f\x1b[31m\x07.bin", dir / "p.l5s"},
       "l5s: flash file \"" + dir / "f\\x1b[31m\\x07.bin" + "\" does not exist\n"},
      {{"plan", dir / "s.json", dir / "y.bin"},
       "l5s: Invalid plan settings \"" + dir / "s.json" +
           "\": time_zone.daylight_saving: \"\\x1b]0;owned\\x07\\u009b2J\" is neither none nor "
           "european\n"},
      {{"show", "--jsn\x1b[2J"}, "l5s: unknown option \"--jsn\\x1b[2J\" for show\n"},
#ifndef _WIN32
      // Only POSIX names can hold bytes that are not UTF-8; Windows' are UTF-16.
      {{"show", dir / "bad\xff\xc3(\xed\xa0\x80.l5s"},
       "l5s: Cannot open file \"" + dir / "bad\\xff\\xc3(\\xed\\xa0\\x80.l5s" + "\". "},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Result r = l5s(c.args);
    // Both kinds of failure occur in this table: 1 for files and settings, and 2 for the unknown
    // option. The check of the line end below tells them apart by this code.
    EXPECT_NE(r.exit, 0);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    // With exit 1 the first line end must be the last character of stderr, so the message is one
    // line. Wrong usage prints its usage text afterwards, so there the first line end must be the
    // one that closes the expected message. If "l5s: x\n" were all of stderr, its size would be 7
    // and the line end at index 6.
    EXPECT_EQ(r.err.find('\n'), r.exit == 1 ? r.err.size() - 1 : c.err.size() - 1) << r.err;
    EXPECT_TRUE(OnlyPrintable(r.err)) << r.err;
  }
}

// Every character of a path reaches the file system as typed: a Windows
// program that took its arguments in the ANSI code page would get "cafe.bin"
// for "café.bin" (1251 has no "é") and convert the wrong file; "cāfe.bin"
// comes out as "cafe.bin" from code page 1252 too.
TEST_F(L5s, NamesNoOtherFileThanTheOneTyped) {
  // The near miss is the only flash file present and is a valid one, so a program that lost the
  // accent would convert it and succeed. That turns a wrongly read name into exit 0 and a written
  // p.l5s, both of which the loop checks for.
  test::WriteBytes(dir / "cafe.bin", test::WorkedFlashFile());
  for (const std::string name : {"café.bin", "cāfe.bin"}) {
    const Result r = l5s({"convert", dir / name, dir / "p.l5s"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "l5s: flash file \"" + dir / name + "\" does not exist\n");
    EXPECT_FALSE(test::Exists(dir / "p.l5s"));
  }
}

TEST_F(L5s, ConvertsACyrillicFlashPathIntoADestinationNamed1251CannotHold) {
  // The flash file's name goes into the header in 1251; the destination's
  // name (ü, 中: not in 1251) only has to reach the file system.
  const std::string flash = dir / "Планы ёж.bin";
  // Two characters of this name have no place in 1251, so a program that passed the destination
  // through that code page could not create the file under the right name. ReadBytes below opens
  // it by the full name.
  const std::string plan = dir / "план-ü-中.l5s";
  test::WriteBytes(flash, test::WorkedFlashFile());
  const Result converted = l5s({"convert", flash, plan});
  ASSERT_EQ(converted.exit, 0) << converted.err;
  EXPECT_EQ(converted.err, "");

  // The expected file is computed in the test's own process with the same library calls: parse,
  // fold, encode. The path given to EncodePlanFile is the full one from the command line, folder
  // included, because that is what the header must hold.
  TYearPlan worked;
  TStateCodes codes;
  ParseFlashFile(test::WorkedFlashFile(), "x.bin", worked, codes);
  FoldDays(worked);
  const Bytes file = test::ReadBytes(plan);
  EXPECT_EQ(file, EncodePlanFile(worked, flash));
  // The name spelt out byte by byte in 1251: 0xCF is П, 0xB8 is ё and 0xE6 is ж. The comparison
  // with EncodePlanFile above would not notice an encoding mistake that the library and the
  // program share, but these fixed bytes do.
  const Bytes planyYozh = {0xCF, 0xEB, 0xE0, 0xED, 0xFB, ' ', 0xB8, 0xE6, '.', 'b', 'i', 'n'};
  // The byte at index 3 holds the length of the path, which starts at index 4. The size is
  // asserted before iterators are formed from that length, since a wrong length would otherwise
  // take them past the end of the file.
  ASSERT_GT(file.size(), 4u + file[3]);
  const Bytes header(file.begin() + 4, file.begin() + 4 + file[3]);
  ASSERT_GE(header.size(), planyYozh.size());
  // Only the end of the path is compared, because the folder before it differs from run to run.
  // Stepping back from the end needs the header to be at least as long as the name, which the line
  // above asserts.
  EXPECT_EQ(Bytes(header.end() - static_cast<std::ptrdiff_t>(planyYozh.size()), header.end()),
            planyYozh)
      << "the header ends in \"Планы ёж.bin\" in 1251";
  // The whole folder is listed, not just the two names looked up, so a temporary file left behind
  // or a second file under a mangled name fails the test.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Планы ёж.bin", "план-ü-中.l5s"}));

  const Result shown = l5s({"show", plan});
  ASSERT_EQ(shown.exit, 0) << shown.err;
  EXPECT_EQ(shown.out.rfind("Flash file: " + flash + "\n", 0), 0u) << shown.out;
}

// What `show` must print for a plan, derived from the points directly.
std::string ExpectedLists(const TYearPlan& plan) {
  // Days are grouped by their complete list of times and states. The map orders its keys by value,
  // but the program lists them in the order in which they first occur, so `order` keeps that
  // sequence separately.
  std::map<std::vector<std::pair<std::uint16_t, std::uint8_t>>, std::vector<int>> daysOf;
  std::vector<std::vector<std::pair<std::uint16_t, std::uint8_t>>> order;
  for (int day = 0; day < 366; ++day) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> key;
    for (const auto& p : plan.Points(day)) key.emplace_back(p.Time, p.State);
    // A day without points belongs to no list; `show` reports such days on a line of its own,
    // which is not compared here.
    if (key.empty()) continue;
    // The lookup creates an empty entry for a key not seen before. Emptiness therefore means that
    // this is the first day with these points, and the test has to come before the day is added.
    if (daysOf[key].empty()) order.push_back(key);
    daysOf[key].push_back(day);
  }
  std::string text;
  for (const auto& key : order) {
    text += "days";
    for (const int day : daysOf[key]) text += " " + std::to_string(day);
    text += ":";
    for (const auto& [time, state] : key) {
      // A point's time counts steps of 2 seconds, while the plan file counts steps of 15, so
      // integer division rounds down to the step the file can hold. 43199 is 86398 seconds;
      // divided by 15 that is 5759, and times 15 it is 86385, shown as 23:59:45.
      const unsigned seconds = time * 2 / 15 * 15;
      char line[64];
      // The state holds three digits in base 5, one for each channel, and any digit but 0 means
      // on. 124 is 4 + 4*5 + 4*25, all three on; 7 is 2 + 1*5, channels 1 and 2. The last
      // remainder matters for states above 124: 125 has all three digits 0 and so reads as off.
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
  // Reduces the listing to the form ExpectedLists builds, leaving out offsets and word counts. The
  // worked example's first list becomes "days 0 2: 02:00:00/100 12:00:00/000". The heading, the
  // empty lines and the line of days without switch points match neither branch and are skipped.
  std::istringstream in(shown);
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.rfind("Day list at offset", 0) == 0) {
      if (!text.empty()) text += "\n";
      text += "days";
      // The text after "days " is split at commas, so "0, 2:" gives "0" and " 2:". sscanf skips
      // the leading space and stops at the colon. A single day yields one number, and the range
      // then ends where it begins; "3-364:" yields two.
      std::istringstream ranges(line.substr(line.find("days ") + 5));
      std::string range;
      while (std::getline(ranges, range, ',')) {
        int first = 0, last = 0;
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) < 2) last = first;
        for (int day = first; day <= last; ++day) text += " " + std::to_string(day);
      }
      text += ":";
    } else if (line.rfind("  ", 0) == 0) {
      // The clock time takes columns 2 to 9, after the two spaces that mark a switch word's line.
      // Searching for "ch1 on" cannot match "ch1 off", because the letters differ after the "o".
      text += " " + line.substr(2, 8) + "/" +
              (line.find("ch1 on") != std::string::npos ? "1" : "0") +
              (line.find("ch2 on") != std::string::npos ? "1" : "0") +
              (line.find("ch3 on") != std::string::npos ? "1" : "0");
    }
  }
  // A line end is put in front of each list but the first, so the last one still needs its own. An
  // empty listing stays empty, as it does in ExpectedLists.
  return text.empty() ? text : text + "\n";
}

TEST_F(L5s, RoundTripKeepsEverySwitchPoint) {
  // The seed is fixed and the standard defines the sequence of mt19937, so each run builds the
  // same plan. Plain remainders are used because the library's distributions may give different
  // numbers on different platforms.
  std::mt19937 random(20261215);
  TYearPlan plan;
  // Twelve lists are shared among 366 days, so many days fold together and the grouping is put to
  // the test. Fresh random points for each day would leave almost nothing to fold.
  std::vector<std::vector<TSwitchPoint>> pool(12);
  for (auto& list : pool) {
    const int count = 1 + static_cast<int>(random() % 9);
    for (int i = 0; i < count; ++i) {
      // Times cover the whole day, 0 to 43199 in steps of 2 seconds. States go up to 127, a little
      // beyond the largest three-digit value 124, so that the wrap from 125 on is tried too.
      list.push_back({static_cast<std::uint16_t>(random() % 43200),
                      static_cast<std::uint8_t>(random() % 128), 0});
    }
  }
  for (std::size_t day = 0; day < kDaysInPlan; ++day) {
    // About one day in five is left without points, to scatter empty days among the lists.
    if (random() % 5 != 0) plan.SetPoints(day, pool[random() % pool.size()]);
  }
  // Set after the loop, so these points replace whatever day 365 was given. The last moment of the
  // day comes first and midnight twice, and ExpectedLists takes the points just as the plan
  // returns them.
  plan.SetPoints(365, {{43199, 124, 0}, {0, 0, 0}, {0, 0, 0}});  // unsorted, duplicate
  WriteFlashFile(dir / "r.bin", plan);

  ASSERT_EQ(l5s({"convert", dir / "r.bin", dir / "r.l5s"}).exit, 0);
  const Result shown = l5s({"show", dir / "r.l5s"});
  ASSERT_EQ(shown.exit, 0) << shown.err;
  // Both sides are derived independently: one from the points in memory, the other from the text
  // printed after writing, converting and reading back. The check covers each of those steps,
  // rounding included.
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
  // The stream is a temporary, destroyed at the end of the statement, which flushes and closes the
  // file before the program is started to read it. A named stream would have to be closed by hand.
  std::ofstream(dir / "s.json") << settings;
  const Result planned = l5s({"plan", dir / "s.json", dir / "y.bin"});
  ASSERT_EQ(planned.exit, 0) << planned.err;
  EXPECT_TRUE(test::Exists(dir / "y.bin.plan.json"));
  ASSERT_EQ(l5s({"convert", dir / "y.bin", dir / "y.l5s"}).exit, 0);
  const Result shown = l5s({"show", "--year", "2027", dir / "y.l5s"});
  ASSERT_EQ(shown.exit, 0) << shown.err;

  // 20 June 2027, day 170: sunrise and sunset from the sun's own table.
  const planning::SunDay sun = planning::SunTimes(2027, 6, 20, 55.75, 37.62);
  // Turns minutes of the day into the listing's clock form, rounded to the nearest minute: 65.5
  // becomes 66 and prints as "01:06:00". It does not wrap at midnight, so the caller's sum has to
  // stay within the day.
  auto clock = [](double minutes) {
    char text[32];
    const int m = static_cast<int>(std::lround(minutes));
    std::snprintf(text, sizeof text, "%02d:%02d:00", m / 60, m % 60);
    return std::string(text);
  };
  // Channel 1 is on at midnight from the evening before, and channel 2 until its cut-off. SunTimes
  // counts minutes in UTC, so 180 is added for local time, and the offsets from the settings then
  // bring dawn 10 minutes forward and put dusk 10 back. The fixed order of lines holds because at
  // this place and date dawn falls between 01:00 and 05:00 and dusk after 17:30.
  const std::string june20 =
      "days 170 (2027-06-20):\n"
      "  00:00:00  ch1 on   ch2 on   ch3 off\n"
      "  01:00:00  ch1 on   ch2 off  ch3 off\n"
      "  " +
      clock(*sun.sunriseUtc + 180 - 10) +
      "  ch1 off  ch2 off  ch3 off\n"
      "  05:00:00  ch1 off  ch2 on   ch3 off\n"
      "  07:00:00  ch1 off  ch2 off  ch3 off\n"
      "  17:30:00  ch1 off  ch2 on   ch3 off\n"
      "  " +
      clock(*sun.sunsetUtc + 180 + 10) + "  ch1 on   ch2 on   ch3 off\n";
  EXPECT_NE(shown.out.find(june20), std::string::npos) << shown.out;
  // 31 December is day 364 and is repeated as day 365, so both ends of the range carry the same
  // date. The exception names one date and has to reach both days, or their points would differ
  // and they would not share a list.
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
  // Three bytes are no valid flash file, but the refusal concerns the missing settings beside it,
  // not its content. Their odd value makes it easy to see below whether the file was touched.
  test::WriteBytes(dir / "made.bin", {1, 2, 3});
  const Result refused = l5s({"plan", dir / "s.json", dir / "made.bin"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_EQ(refused.err, "l5s: flash file \"" + dir / "made.bin" +
                             "\" has no settings beside it (\"" + dir / "made.bin.plan.json" +
                             "\"), so it was made elsewhere; --force replaces it\n");
  // The refusal must come before anything is written: neither the flash file nor the settings that
  // would stand beside it may change. A settings file left here would make the next run take the
  // flash file for one of its own.
  EXPECT_EQ(test::ReadBytes(dir / "made.bin"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(test::Exists(dir / "made.bin.plan.json"));

  const Result forced = l5s({"plan", "--force", dir / "s.json", dir / "made.bin"});
  ASSERT_EQ(forced.exit, 0) << forced.err;
  EXPECT_TRUE(test::Exists(dir / "made.bin.plan.json"));
  EXPECT_NE(test::ReadBytes(dir / "made.bin"), (Bytes{1, 2, 3}));
  // Now it has its settings, and plans replace it without --force.
  EXPECT_EQ(l5s({"plan", dir / "s.json", dir / "made.bin"}).exit, 0);

  const std::string settings = ReadText(dir / "s.json");
  // --force lifts the rule about files made elsewhere, but not this one. Writing the flash file
  // over the settings would destroy the input, so the text read beforehand is compared again
  // afterwards.
  const Result own = l5s({"plan", "--force", dir / "s.json", dir / "s.json"});
  EXPECT_EQ(own.exit, 1);
  EXPECT_EQ(own.err,
            "l5s: the flash file \"" + dir / "s.json" + "\" is the settings file itself\n");
  EXPECT_EQ(ReadText(dir / "s.json"), settings);
  // A missing flash file name and a misspelt option are wrong usage, hence 2 and not the 1 of a
  // refused plan.
  EXPECT_EQ(l5s({"plan", "--force", dir / "s.json"}).exit, 2);
  EXPECT_EQ(l5s({"plan", "--frce", dir / "s.json", dir / "made.bin"}).exit, 2);
}

TEST_F(L5s, PlanTakesATownByName) {
  // These settings have no location and no time zone, so both have to come from the town. If the
  // name cannot be settled, there is nothing to plan with.
  auto settings = [](const std::string& place) {
    return R"({"year": 2027, "place": ")" + place + R"(",
      "channels": [{"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
                    "depression_degrees": 0.833}, {"mode": "off"}, {"mode": "off"}]})";
  };
  std::ofstream(dir / "spb.json") << settings("Санкт-Петербург");
  std::ofstream(dir / "two.json") << settings("Железногорск");
  const Result spb = l5s({"plan", dir / "spb.json", dir / "spb.bin"});
  const Result two = l5s({"plan", dir / "two.json", dir / "two.bin"});
  ASSERT_EQ(spb.exit, 0) << spb.err;
  // The settings kept beside the flash file hold the place as typed together with the latitude and
  // zone found for it. The latitude is checked to one decimal, so small corrections of the town's
  // position do not break the test.
  const std::string written = ReadText(dir / "spb.bin.plan.json");
  EXPECT_NE(written.find("\"place\": \"Санкт-Петербург\""), std::string::npos) << written;
  EXPECT_NE(written.find("\"latitude\": 59.9"), std::string::npos) << written;
  EXPECT_NE(written.find("\"zone\": \"Europe/Moscow\""), std::string::npos) << written;
  EXPECT_EQ(two.exit, 1);
  EXPECT_EQ(two.err.rfind("l5s: Invalid plan settings \"" + dir / "two.json" +
                              "\": place: \"Железногорск\" names 2 towns; add the region or the "
                              "country after a comma: Железногорск, ",
                          0),
            0u)
      << two.err;
  // The message goes on with the possible answers, whose order and number are not fixed here; one
  // known region is enough to show that the choices are named. The count of line ends makes sure
  // that the list is not spread over several lines.
  EXPECT_NE(two.err.find("Красноярский край"), std::string::npos) << two.err;
  EXPECT_EQ(std::count(two.err.begin(), two.err.end(), '\n'), 1) << "one line";
  EXPECT_FALSE(test::Exists(dir / "two.bin"));

  // Moscow, Russia, not Moscow, Idaho, some 400 times smaller: taken, and
  // said on one line, with how to name the other.
  std::ofstream(dir / "moscow.json") << settings("Москва");
  // An ambiguous name can still succeed: when one town is far larger it is taken, with exit 0 and
  // a notice on stderr. The kept settings are parsed afterwards to show that the town announced is
  // the town used.
  const Result moscow = l5s({"plan", dir / "moscow.json", dir / "moscow.bin"});
  ASSERT_EQ(moscow.exit, 0) << moscow.err;
  EXPECT_EQ(moscow.err, "l5s: settings \"" + dir / "moscow.json" +
                            "\": place \"Москва\" fits 2 towns; taking the far largest, Москва, "
                            "Москва, Россия (55.75, 37.62, Europe/Moscow); for another, add its "
                            "region or country after a comma, e.g. \"Москва, Айдахо\", or give "
                            "its \"location\" in the settings\n");
  const nlohmann::json kept = nlohmann::json::parse(ReadText(dir / "moscow.bin.plan.json"));
  EXPECT_NEAR(kept["location"]["latitude"].get<double>(), 55.75, 0.01);
  EXPECT_NEAR(kept["location"]["longitude"].get<double>(), 37.62, 0.01);
  EXPECT_EQ(kept["zone"], "Europe/Moscow");
}

#ifndef _WIN32
// The places module is found beside l5s's real file alone, whatever link
// started it and whatever the working folder holds. Without it l5s still
// converts and plans by offset; settings that name a town or a zone fail on
// one line saying why, and write nothing.
TEST_F(L5s, FindsThePlacesModuleBesideItsRealFileOnly) {
  namespace fs = std::filesystem;
  std::ofstream(dir / "town.json") << R"({"year": 2027, "place": "Санкт-Петербург",
    "channels": [{"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
                  "depression_degrees": 6}, {"mode": "off"}, {"mode": "off"}]})";
  std::ofstream(dir / "zone.json") << R"({"year": 2027, "zone": "Europe/Moscow",
    "location": {"latitude": 59.94, "longitude": 30.31},
    "channels": [{"mode": "off"}, {"mode": "off"}, {"mode": "off"}]})";
  std::ofstream(dir / "offset.json") << R"({"year": 2027,
    "location": {"latitude": 55.75, "longitude": 37.62},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "channels": [{"mode": "fixed", "on": "18:00", "off": "06:00"}, {"mode": "off"}, {"mode": "off"}]})";
  // The module is taken from beside the built program and copied for each case. The built program
  // itself is not run here, as it would find its own module and the cases without one could not be
  // made.
  const fs::path built = fs::path(L5S_PROGRAM).parent_path() / "l5places.so";
  // The real program in a folder of its own; a link to it in another.
  fs::create_directories(dir / "real");
  fs::create_directories(dir / "link");
  // The error message names the folder of the program's real file, and the test's temporary folder
  // may itself be reached through a link. Without the canonical form the expected text could name
  // the same folder by another path.
  const fs::path real = fs::canonical(dir / "real");
  fs::copy_file(L5S_PROGRAM, real / "l5s");
  fs::create_symlink(real / "l5s", dir / "link/l5s");
  const std::string unavailable = "places and zones are not available: ";
  // The message names both places that were searched: the program's own folder, and lib/lumagon5
  // next to that folder. Nothing is ever put into the second one here.
  const std::string missing = unavailable + "l5places.so is neither beside the program (" +
                              real.string() + ") nor in " +
                              (real.parent_path() / "lib/lumagon5").string();

  // The second case puts good modules where a search by the link's folder or the working folder
  // would find them, and still expects the same failure as with none. The third has an empty file
  // in the right place: it is found but cannot be loaded, and only the start of the text is given
  // because the loader's own reason follows.
  const struct {
    const char* what;
    std::vector<fs::path> modules;  // copies of the built module
    bool emptyModuleBesideProgram;
    std::string problem;  // empty: found
  } cases[] = {
      {"none anywhere", {}, false, missing},
      {"beside the link and in the working folder", {dir / "link", dir / "cwd"}, false, missing},
      {"not a library", {}, true, unavailable + real.string() + "/l5places.so: "},
      {"beside the real file", {real}, false, ""},
  };
  // Has to exist before the loop, which copies modules into it and starts the program in it.
  fs::create_directories(dir / "cwd");
  for (const auto& c : cases) {
    for (const fs::path& folder : c.modules) fs::copy_file(built, folder / "l5places.so");
    // Opening the stream and dropping it at once leaves an empty file, which the loader will
    // refuse as a library.
    if (c.emptyModuleBesideProgram) std::ofstream(real / "l5places.so");
    // Hides the fixture's l5s within this loop: these runs start through the link and in the
    // folder "cwd". The language is fixed to English because the messages are compared word for
    // word.
    auto l5s = [&](const std::vector<std::string>& args) {
      return RunProgram(dir / "link/l5s", args, dir, dir / "cwd", test::kEnglish);
    };

    const Result town = l5s({"plan", dir / "town.json", dir / "town.bin"});
    // --csv writes no file, so the zone case needs no destination. It also shows that the table
    // form depends on the module just as making a flash file does.
    const Result zone = l5s({"plan", "--csv", dir / "zone.json"});
    if (c.problem.empty()) {
      EXPECT_EQ(town.exit, 0) << c.what << ": " << town.err;
      EXPECT_EQ(zone.exit, 0) << c.what << ": " << zone.err;
    } else {
      // The same reason appears under different names: "place" for the settings that name a town,
      // and "settings" for those that name a zone. Only the beginning is compared, so that the
      // case with a loader message can share the check; the count of line ends then holds the
      // whole to one line.
      EXPECT_EQ(
          town.err.rfind(
              "l5s: Invalid plan settings \"" + dir / "town.json" + "\": place: " + c.problem, 0),
          0u)
          << c.what << ": " << town.err;
      EXPECT_EQ(zone.err.rfind("l5s: Invalid plan settings \"" + dir / "zone.json" +
                                   "\": settings: " + c.problem,
                               0),
                0u)
          << c.what << ": " << zone.err;
      EXPECT_EQ(std::count(town.err.begin(), town.err.end(), '\n'), 1) << c.what;
      EXPECT_EQ(town.exit, 1) << c.what;
      EXPECT_EQ(zone.exit, 1) << c.what;
      EXPECT_FALSE(test::Exists(dir / "town.bin")) << c.what;
    }
    // What needs no places works with or without them.
    EXPECT_EQ(l5s({"convert", SAMPLE_FLASH_FILE, dir / "sample.l5s"}).exit, 0) << c.what;
    EXPECT_EQ(l5s({"plan", "--force", dir / "offset.json", dir / "offset.bin"}).exit, 0) << c.what;

    // Takes the modules away so that the next case starts with none. In the last case the file
    // beside the real program is already gone by the second removal; fs::remove returns false for
    // a missing file and does not throw.
    for (const fs::path& folder : c.modules) fs::remove(folder / "l5places.so");
    fs::remove(real / "l5places.so");
  }
}
#endif

// Compares the sample file with a fresh run of its generator, byte for byte. If either is changed
// without the other, this fails before the listing is looked at.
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
  // With "none" here, each of the 366 days of the sample has at least one switch point, the
  // repeated last day included.
  EXPECT_NE(shown.out.find("Days without switch points: none"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Days as tables

// The worked flash file has points on days 0 to 2 and 365 only: day 1 ends
// with channels 1 and 2 on, which holds on day 2 until its first point.
TEST_F(L5s, ShowFlashReadsTheDaysAsTheTimerDoes) {
  test::WriteBytes(dir / "w.bin", test::WorkedFlashFile());
  const Result csv = l5s({"show-flash", "--csv", dir / "w.bin"});
  ASSERT_EQ(csv.exit, 0) << csv.err;
  // Without a year the date column is empty but its comma stays. 24:00 ends a stretch that lasts
  // to midnight, and the part after midnight is a row of the next day starting at 00:00. Day 2
  // ends with everything off, so days 3 to 364 have no rows. Day 0 begins off although day 365
  // ends on: the state is not carried around the year.
  EXPECT_EQ(csv.out,
            "day,date,channel,on,off\n"
            "0,,1,02:00,12:00\n"
            "1,,1,02:00,24:00\n"
            "1,,2,02:00,24:00\n"
            "2,,1,00:00,12:00\n"
            "2,,2,00:00,02:00\n"
            "365,,1,00:00,24:00\n"
            "365,,2,00:00,24:00\n");

  const Result table = l5s({"show-flash", "--year", "2027", dir / "w.bin"});
  ASSERT_EQ(table.exit, 0) << table.err;
  // Cutting at the number of day 3 keeps the heading and the first three days, which covers the
  // column widths and the dash for a channel that is off all day.
  EXPECT_EQ(table.out.substr(0, table.out.find("  3  ")),
            "Day  Date        Channel 1    Channel 2    Channel 3\n"
            "  0  2027-01-01  02:00-12:00  -            -\n"
            "  1  2027-01-02  02:00-24:00  02:00-24:00  -\n"
            "  2  2027-01-03  00:00-12:00  00:00-02:00  -\n");
  EXPECT_NE(table.out.find("\n364  2027-12-31  -            -            -\n"
                           "365  2027-12-31  00:00-24:00  00:00-24:00  -\n"),
            std::string::npos)
      << table.out;
  // One heading and a line for each of the 366 days. Unlike the CSV, the table also lists days on
  // which nothing is on.
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 1 + 366);

  // Seconds show where a time is not on a whole minute.
  TYearPlan plan;
  // Step 1 is 2 seconds after midnight and step 43199 is 23:59:58. These times come out exactly,
  // because show-flash reads the flash file itself and does not round to the 15 seconds of a plan
  // file.
  plan.SetPoints(0, {{1, 1, 0}, {43199, 0, 0}});
  WriteFlashFile(dir / "s.bin", plan);
  EXPECT_EQ(l5s({"show-flash", "--csv", dir / "s.bin"}).out,
            "day,date,channel,on,off\n0,,1,00:00:02,23:59:58\n");
}

TEST_F(L5s, ShowFlashRefusesWhatItCannotRead) {
  test::WriteBytes(dir / "cut.bin", Bytes{1, 2, 3});
  const Result cut = l5s({"show-flash", dir / "cut.bin"});
  EXPECT_EQ(cut.exit, 1);
  EXPECT_EQ(cut.err, "l5s: Invalid flash file \"" + dir / "cut.bin" +
                         "\": it is 3 bytes long, too short for its header (5 bytes)\n");
  EXPECT_EQ(cut.out, "");
  // All of these are refused from the command line alone, before a file is opened: none of the
  // named files exists, yet the exit is 2 and not 1. The last two show that a table of a plan
  // takes exactly one settings file.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"show-flash"},
                                             {"show-flash", "a", "b"},
                                             {"show-flash", "--year", "1900", "a"},
                                             {"show-flash", "a", "--year"},
                                             {"plan", "--table"},
                                             {"plan", "--csv", "a", "b"}}) {
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, 2) << args.size();
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

// St Petersburg, civil twilight: on the night of 25 to 26 June the dusk
// comes after midnight. Channel 2 is on at fixed times with a night cut-off,
// channel 3 forced on for the last day of the year.
constexpr const char* kWhiteNightsSettings = R"({
    "year": 2027,
    "location": {"latitude": 60.0, "longitude": 30.3},
    "time_zone": {"utc_offset_minutes": 180, "daylight_saving": "none"},
    "channels": [
      {"mode": "dusk_to_dawn", "on_offset_minutes": 0, "off_offset_minutes": 0,
       "depression_degrees": 6},
      {"mode": "fixed", "on": "22:30", "off": "04:00",
       "night_cut_off": {"from": "01:00", "to": "02:00"}},
      {"mode": "off", "exceptions": [{"from": "2027-12-31", "to": "2027-12-31", "state": "on"}]}
    ]})";

TEST_F(L5s, PlanTableAndCsvAgreeWithTheFlashFileTheyMake) {
  std::ofstream(dir / "s.json") << kWhiteNightsSettings;
  const Result csv = l5s({"plan", "--csv", dir / "s.json"});
  ASSERT_EQ(csv.exit, 0) << csv.err;
  EXPECT_FALSE(test::Exists(dir / "s.json.plan.json")) << "nothing is written";
  const Result table = l5s({"plan", "--table", dir / "s.json"});
  ASSERT_EQ(table.exit, 0) << table.err;

  // The flash file `plan` writes, read back alone, shows the same.
  ASSERT_EQ(l5s({"plan", dir / "s.json", dir / "y.bin"}).exit, 0);
  // The table from the settings and the table from the written flash file must be the same text.
  // The flash file holds no settings and no year, so the year is given again for the dates to
  // appear.
  EXPECT_EQ(l5s({"show-flash", "--year", "2027", "--csv", dir / "y.bin"}).out, csv.out);
  EXPECT_EQ(l5s({"show-flash", "--year", "2027", dir / "y.bin"}).out, table.out);

  // 26 June: the dusk of the 25th at 00:11 and the dawn at 01:52; channel 2
  // on until 04:00 except for its cut-off.
  EXPECT_NE(csv.out.find("\n175,2027-06-25,2,22:30,24:00\n"
                         "176,2027-06-26,1,00:11,01:52\n"
                         "176,2027-06-26,2,00:00,01:00\n"
                         "176,2027-06-26,2,02:00,04:00\n"),
            std::string::npos)
      << csv.out;
  EXPECT_NE(table.out.find("\n176  2027-06-26  00:11-01:52"), std::string::npos) << table.out;
  EXPECT_NE(csv.out.find("\n365,2027-12-31,3,00:00,24:00\n"), std::string::npos);

  // Every row of the CSV is a stretch in the table's line for its day.
  std::istringstream rows(csv.out);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "day,date,channel,on,off");
  // Keyed by the day number as text, with one entry per channel. Several stretches of a channel on
  // one day are joined with a space, in the order of the rows.
  std::map<std::string, std::array<std::string, 3>> fromCsv;
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::istringstream fields(row);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    // The row is split before its cells are used by number, so a short row has to stop the test
    // here rather than be read out of bounds below.
    ASSERT_EQ(cells.size(), 5u) << row;
    // Channels are numbered from 1 and the array from 0. The rows "176,2027-06-26,2,00:00,01:00"
    // and "176,2027-06-26,2,02:00,04:00" both go to fromCsv["176"][1], which ends up as
    // "00:00-01:00 02:00-04:00".
    std::string& cell = fromCsv[cells[0]][std::stoi(cells[2]) - 1];
    cell += (cell.empty() ? "" : " ") + cells[3] + "-" + cells[4];
  }
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);
  int days = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string index, date;
    // Reading with >> drops the padding, so "  0" in the table becomes the same key "0" as in the
    // CSV.
    words >> index >> date;
    std::string rest;
    std::getline(words, rest);
    std::string expected;
    // A day that has no rows gets three empty strings from the lookup, and each of them becomes
    // the dash the table prints. This way a stretch missing from the CSV is noticed as well as one
    // missing from the table.
    for (const std::string& cell : fromCsv[index]) {
      expected += "  " + (cell.empty() ? std::string("-") : cell);
    }
    // The table pads its columns; compare the stretches word by word.
    std::istringstream a(rest), b(expected);
    EXPECT_EQ(std::vector<std::string>(std::istream_iterator<std::string>(a), {}),
              std::vector<std::string>(std::istream_iterator<std::string>(b), {}))
        << line;
    ++days;
  }
  // The loop compares only the lines it finds, so a table cut short would pass it; the count
  // closes that gap.
  EXPECT_EQ(days, 366);
}

TEST_F(L5s, SettingsOutOfRangeAreWordedInEnglish) {
  std::string settings = kWhiteNightsSettings;
  const std::string civil = "\"depression_degrees\": 6";
  // The search has to succeed: with npos as its position, replace throws std::out_of_range.
  // Changing the depression's spelling in the shared settings therefore means changing it here as
  // well.
  settings.replace(settings.find(civil), civil.size(), "\"depression_degrees\": 40");
  std::ofstream(dir / "bad.json") << settings;
  // The empty string stands for plain `plan` with a destination. Both forms must refuse the
  // settings with the same words, and neither may print half a table first.
  for (const char* command : {"--table", ""}) {
    std::vector<std::string> args = {"plan", dir / "bad.json", dir / "y.bin"};
    if (*command) args = {"plan", command, dir / "bad.json"};
    const Result r = l5s(args);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "l5s: Invalid plan settings \"" + dir / "bad.json" +
                         "\": settings: channel 1: the Sun's depression lies between -5 and 18 "
                         "degrees (it is 40)\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(test::Exists(dir / "y.bin"));

  using planning::PlanField;
  // ProblemText is called directly, as most of these values are hard to reach through a settings
  // file. Channels count from 0 in the problem and from 1 in the text, and nullopt gives no
  // channel at all. -845 minutes is written as -14:05; 1440 still reads as 24:00, but -1 has no
  // clock form and is given as a minute.
  const std::pair<planning::PlanProblem, std::string> cases[] = {
      {planning::PlanProblem::OutOfRange(std::nullopt, PlanField::Year, 1800, 1901, 2099),
       "the year lies between 1901 and 2099 (it is 1800)"},
      {planning::PlanProblem::OutOfRange(std::nullopt, PlanField::UtcOffset, -845, -840, 840),
       "the offset from UTC lies between -14:00 and +14:00 (it is -14:05)"},
      {planning::PlanProblem::OutOfRange(1, PlanField::OffOffset, 721, -720, 720),
       "channel 2: offsets lie within 720 minutes of sunrise (it is 721 minutes)"},
      {planning::PlanProblem::OutOfRange(2, PlanField::FixedOn, 1440, 0, 1439),
       "channel 3: fixed times lie between 00:00 and 23:59 (the switch-on is 24:00)"},
      {planning::PlanProblem::OutOfRange(0, PlanField::CutOffTo, -1, 0, 1439),
       "channel 1: the night cut-off lies between 00:00 and 23:59 (its end is minute -1)"},
      {planning::PlanProblem::EndsBeforeItBegins(1, {2027, 3, 1}, {2027, 2, 28}),
       "channel 2: the exception from 2027-03-01 to 2027-02-28 ends before it begins"},
      {planning::PlanProblem::UnknownZone("Mars/Olympus_Mons"),
       "the time zone \"Mars/Olympus_Mons\" is not in the tz database"},
  };
  // Worded here as in a user's English environment, whatever the test's own.
  SetLanguage(Language::English);
  for (const auto& [problem, text] : cases) EXPECT_EQ(ProblemText(problem), text);
}

// Every command tells the files it is given by their content: given a file
// of another kind, a folder, a named pipe or a device, it names what it was given and
// the command that takes it, exits with 1 at once, and writes nothing.
TEST_F(L5s, NamesTheKindOfAWrongFileAndTheCommandThatTakesIt) {
  test::WriteBytes(dir / "flash.bin", test::WorkedFlashFile());
  test::WriteBytes(dir / "plan.l5s", test::WorkedPlanFile());
  // The first three bytes are the UTF-8 byte order mark, which some editors put in front of a
  // text. The file must still be recognised as settings, and the last check of this test needs
  // `plan` to read it.
  std::ofstream(test::PathOf(dir / "s.json")) << "\xEF\xBB\xBF" << kWhiteNightsSettings;
  std::filesystem::create_directory(test::PathOf(dir / "folder"));
#ifndef _WIN32
  // Nobody ever opens the other end of this pipe, so a program that opened it in the ordinary way
  // would wait for good.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
#endif
  const std::string flash = dir / "flash.bin", plan = dir / "plan.l5s", settings = dir / "s.json",
                    folder = dir / "folder", fifo = dir / "fifo", fresh = dir / "new";
  const std::string isFlash = "seems to be a flash file, not ";
  const std::string isPlan = "seems to be a timer plan file, not ";
  const std::string isSettings = "seems to be a plan settings file, not ";
  const std::string showFlash =
      "; \"l5s show-flash\" lists its days and \"l5s convert\" makes a "
      "timer plan file of it";
  const std::string show = "; \"l5s show\" lists its days";
  const std::string planIt = "; \"l5s plan\" makes a flash file of it";
  const std::string pipe = "\". It is a named pipe, not a regular file";
  // The check command needs to know the place and the zone before it looks at its file. Giving
  // both keeps its cases from failing as wrong usage, which would hide the message under test.
  const std::vector<std::string> where = {"--location", "59.94,30.31", "--zone", "Europe/Moscow"};
  auto check = [&where](const std::string& file) {
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), where.begin(), where.end());
    args.push_back(file);
    return args;
  };
  struct Case {
    std::vector<std::string> args;
    std::string said;  // all of stderr after "l5s: "
  };
  // A wrong input is answered with its kind, the kind wanted and a command that takes it. A wrong
  // destination is answered with a refusal to replace it, even under --force. When both files are
  // of each other's kind, a single message says that they look swapped, instead of complaining
  // about the first alone.
  std::vector<Case> cases = {
      {{"show", flash}, "\"" + flash + "\" " + isFlash + "a timer plan file" + showFlash},
      {{"show", settings}, "\"" + settings + "\" " + isSettings + "a timer plan file" + planIt},
      {{"show", "--json", folder}, "\"" + folder + "\" is a folder, not a timer plan file"},
      {{"show-flash", plan}, "\"" + plan + "\" " + isPlan + "a flash file" + show},
      {{"show-flash", settings}, "\"" + settings + "\" " + isSettings + "a flash file" + planIt},
      {{"show-flash", folder}, "\"" + folder + "\" is a folder, not a flash file"},
      {check(settings),
       "\"" + settings + "\" " + isSettings + "a timer plan file or a flash file" + planIt},
      {check(folder), "\"" + folder + "\" is a folder, not a timer plan file or a flash file"},
      {{"convert", plan, fresh}, "\"" + plan + "\" " + isPlan + "a flash file" + show},
      {{"convert", settings, fresh},
       "\"" + settings + "\" " + isSettings + "a flash file" + planIt},
      {{"convert", folder, fresh}, "\"" + folder + "\" is a folder, not a flash file"},
      {{"convert", flash, folder}, "\"" + folder + "\" is a folder, not a timer plan file"},
      {{"convert", flash, settings},
       "\"" + settings + "\" " + isSettings + "a timer plan file; convert does not replace it"},
      {{"convert", plan, flash},
       "the files look swapped: \"" + plan + "\" seems to be a timer plan file and \"" + flash +
           "\" a flash file; convert takes the flash file first: l5s convert FLASH PLAN"},
      {{"plan", flash, fresh}, "\"" + flash + "\" " + isFlash + "a plan settings file" + showFlash},
      {{"plan", plan, fresh}, "\"" + plan + "\" " + isPlan + "a plan settings file" + show},
      {{"plan", folder, fresh}, "\"" + folder + "\" is a folder, not a plan settings file"},
      {{"plan", "--force", settings, plan},
       "\"" + plan + "\" " + isPlan + "a flash file; plan does not replace it"},
      {{"plan", settings, folder}, "\"" + folder + "\" is a folder, not a flash file"},
      {{"plan", flash, settings},
       "the files look swapped: \"" + flash + "\" seems to be a flash file and \"" + settings +
           "\" a plan settings file; plan takes the settings first: l5s plan SETTINGS.json FLASH"},
      {{"plan", "--csv", flash},
       "\"" + flash + "\" " + isFlash + "a plan settings file" + showFlash},
      {{"plan", "--table", folder}, "\"" + folder + "\" is a folder, not a plan settings file"},
  };
#ifndef _WIN32
  // A named pipe and a device, which Windows has not as files.
  const std::vector<Case> posix = {
      {{"show", fifo}, "Cannot open file \"" + fifo + pipe},
      {{"show-flash", fifo}, "Cannot open file \"" + fifo + pipe},
      {{"show-flash", "/dev/null"},
       "Cannot open file \"/dev/null\". It is a device, not a regular file"},
      {check(fifo), "Cannot open file \"" + fifo + pipe},
      {{"convert", fifo, fresh}, "Cannot open file \"" + fifo + pipe},
      {{"convert", flash, fifo}, "Cannot create file \"" + fifo + pipe},
      {{"plan", fifo, fresh}, "Cannot open file \"" + fifo + pipe},
      {{"plan", settings, fifo}, "Cannot create file \"" + fifo + pipe},
      {{"plan", settings, "/dev/null"},
       "Cannot create file \"/dev/null\". It is a device, not a regular file"},
      {{"plan", "--csv", fifo}, "Cannot open file \"" + fifo + pipe},
  };
  cases.insert(cases.end(), posix.begin(), posix.end());
#endif
  // What the folder holds, to see that nothing is written.
  auto contents = [this] {
    // Maps each name in the folder to its bytes. Names that are not files to be read get empty
    // bytes: they still count as entries, and the pipe is not opened, which would block the test
    // itself.
    std::map<std::string, Bytes> files;
    for (const std::string& name : dir.Entries()) {
      const std::string path = dir / name;
      files[name] = FileExists(path) ? test::ReadBytes(path) : Bytes{};
    }
    return files;
  };
  const auto before = contents();
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE("l5s" + line);
    // The time limit turns a program that hangs on the pipe into a failed check instead of a test
    // run that never ends.
    const Result r = l5sWithin(20, c.args);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, "l5s: " + c.said + "\n");
    EXPECT_EQ(r.out, "");
    // Compared after each case and not once at the end, so the trace names the command that wrote
    // something. The comparison catches a changed file as well as a new one, such as "new" or
    // settings beside a destination.
    EXPECT_EQ(contents(), before);
  }
  // The right kinds pass the same test.
  EXPECT_EQ(l5s({"show", plan}).exit, 0);
  EXPECT_EQ(l5s({"show-flash", flash}).exit, 0);
  EXPECT_EQ(l5s({"plan", "--csv", settings}).exit, 0);
}

// A settings file that is not JSON, or not UTF-8, is told where, by line
// and column (characters, as an editor counts them), and why.
TEST_F(L5s, SaysWhereAndWhySettingsAreNotJson) {
  // Columns count characters from 1. In the second case "year" starts at column 22: the eight
  // Cyrillic letters before it count once each, though they take two bytes, and a count of bytes
  // would give 30. An unwanted comma is reported where it stands, not at the bracket after it, and
  // a file that ends early is reported one column past its last character.
  const struct {
    std::string text;
    std::string said;  // after "settings: "
  } cases[] = {
      {"{\"year\": 2027,\n \"place\": \"Мурманск\"\n \"channels\": [{\"mode\": \"off\"}]}",
       "not valid JSON: line 3, column 2: a comma is missing before \"channels\" (expected \",\" "
       "or \"}\")"},
      {"{\"place\": \"Мурманск\" \"year\": 2027}",
       "not valid JSON: line 1, column 22: a comma is missing before \"year\" (expected \",\" or "
       "\"}\")"},
      {"{\"year\": 2027, \"place\": \"Мурманск\",\n \"channels\": [{\"mode\": \"off\"},]}",
       "not valid JSON: line 2, column 30: this comma is followed by no value; remove it"},
      {"{\"year\": 2027,\n}",
       "not valid JSON: line 1, column 14: this comma is followed by no value; remove it"},
      {"{\"year\": 2027,\n \"place\": \"\xCC\xF3\xF0\xEC\xE0\xED\xF1\xEA\", \"channels\": []}",
       "not UTF-8 text: line 2, column 12: the byte 0xCC is not UTF-8; the file was saved in "
       "another encoding (such as code page 1251): save it as UTF-8"},
      {"{\"year\" 2027}",
       "not valid JSON: line 1, column 9: a colon is missing after the name, "
       "before \"2027\""},
      {"{\"year\": 2027, \"channels\": [",
       "not valid JSON: line 1, column 29: the file ends where "
       "a value or \"]\" should follow"},
      {"{year: 2027}",
       "not valid JSON: line 1, column 2: \"year\" stands where a name in double quotes or \"}\" "
       "should; names and texts are written in double quotes"},
      {"{\"place\": \"Мурманск}\n",
       "not valid JSON: line 1, column 11: the text \"Мурманск} has "
       "no closing quote on its line"},
      {"", "the file is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // Written as raw bytes because one of the texts is in 1251 and must reach the file as it is.
    // The same file name is used again, so each case replaces the one before.
    test::WriteBytes(dir / "s.json", Bytes(c.text.begin(), c.text.end()));
    // The settings are read both for a table and for a flash file, and the message must not depend
    // on which was asked for. Since y.bin is named in each second run, its absence after the loop
    // covers all the cases.
    for (const bool table : {true, false}) {
      const Result r = table ? l5s({"plan", "--csv", dir / "s.json"})
                             : l5s({"plan", dir / "s.json", dir / "y.bin"});
      EXPECT_EQ(r.exit, 1);
      EXPECT_EQ(r.err, "l5s: Invalid plan settings \"" + dir / "s.json" +
                           "\": settings: " + c.said + "\n");
      EXPECT_EQ(r.out, "");
    }
  }
  EXPECT_FALSE(test::Exists(dir / "y.bin"));
}

}  // namespace
}  // namespace l5

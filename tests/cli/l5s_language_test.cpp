// l5s in the user's language: the choice of language from the environment,
// the catalogue built into the program, and l5s run under each language.
#include "cli/catalogue.h"
#include "cli/error_text.h"
#include "cli/messages.h"
#include "cli/russian_catalogue.h"
#include "cli/safe_text.h"
#include "conversion/errors.h"
#include "tests/cli/l5s_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>


namespace l5 {
namespace {

using test::Environment;
using test::L5s;
using test::Result;

// ChooseLanguage takes its variables through a lookup function, so each row hands it a made-up
// environment and the test process's own is neither read nor changed.
TEST(Language, IsChosenAsGnuGettextChoosesIt) {
  using Variables = std::map<std::string, std::string>;
  // Two rows that look alike but part ways: LANGUAGE=ru alone stays English, as the system locale
  // is then "C", while LANG=C.UTF-8 with LANGUAGE=ru is Russian, as only plain C or POSIX shuts
  // LANGUAGE out. In "de:fr:ru_RU:en" the first two are passed over and ru_RU is taken; with
  // "de:fr" nothing matches and LANG decides.
  const struct {
    Variables variables;
    std::string system;  ///< the locale where no variable names one
    Language expected;
  } cases[] = {
      {{}, "C", Language::English},
      {{{"LANG", "ru_RU.UTF-8"}}, "C", Language::Russian},
      {{{"LANG", "ru_RU"}}, "C", Language::Russian},
      {{{"LANG", "ru"}}, "C", Language::Russian},
      {{{"LANG", "en_US.UTF-8"}}, "C", Language::English},
      {{{"LANG", "de_DE.UTF-8"}}, "C", Language::English},
      {{{"LANG", "C"}}, "C", Language::English},
      {{{"LANG", "POSIX"}}, "C", Language::English},
      // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "C"}}, "C", Language::Russian},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "C", Language::English},
      {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "C", Language::Russian},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "C", Language::Russian},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "C", Language::English},
      // LANGUAGE goes before them all, its first language l5s speaks...
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en"}}, "C", Language::English},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}}, "C", Language::Russian},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:fr:ru_RU:en"}}, "C", Language::Russian},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de:fr"}}, "C", Language::Russian},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", ""}}, "C", Language::Russian},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ru"}}, "C", Language::Russian},
      // ...but not over the C locale, where gettext translates nothing.
      {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}}, "C", Language::English},
      {{{"LANGUAGE", "ru"}}, "C", Language::English},
      // On Windows the user's interface language, unless a variable says.
      {{}, "ru", Language::Russian},
      {{}, "en", Language::English},
      {{{"LANGUAGE", "en"}}, "ru", Language::English},
      {{{"LANG", "C"}}, "ru", Language::English},
      {{{"LC_ALL", "ru_RU.UTF-8"}}, "en", Language::Russian},
  };
  for (const auto& c : cases) {
    // An unset variable gives nullopt and one set to nothing gives "". The two stay apart here, so
    // it is ChooseLanguage that has to pass over an empty LC_ALL or LANGUAGE.
    const auto lookup = [&c](const char* name) -> std::optional<std::string> {
      const auto found = c.variables.find(name);
      if (found == c.variables.end()) return std::nullopt;
      return found->second;
    };
    // The row written out for the failure message, since the loop alone would not tell which row
    // failed.
    std::string variables;
    for (const auto& [name, value] : c.variables) variables += name + "=" + value + " ";
    EXPECT_EQ(ChooseLanguage(lookup, c.system), c.expected) << variables << "system " << c.system;
  }
}

TEST(Language, FormatPutsTheArgumentsInPlace) {
  EXPECT_EQ(Format("a %s b %s", {"1", "2"}), "a 1 b 2");
  // Numbered directives let a translation reorder the words without a change to the calling code:
  // %2$s takes the second argument wherever it stands.
  EXPECT_EQ(Format("%2$s before %1$s", {"1", "2"}), "2 before 1");
  EXPECT_EQ(Format("100%% of %s", {"x"}), "100% of x");
  // What the arguments hold is not read as a pattern.
  EXPECT_EQ(Format("%s and %s", {"%s", "%1$s"}), "%s and %1$s");
  // A directive without an argument stays as it is.
  EXPECT_EQ(Format("%s %s %d", {"only"}), "only %s %d");
}

// A view of the bytes in the program, not a copy: a test that wants to change them has to copy
// them first.
std::span<const std::uint8_t> Built() {
  return {reinterpret_cast<const std::uint8_t*>(kL5sRussianCatalogue), kL5sRussianCatalogueSize};
}

// Checks the parsed catalogue directly first, then through Tr, TrC and TrN, which look messages up
// for the language set by SetLanguage.
TEST(Language, TheBuiltInCatalogueIsRussianWithItsPlurals) {
  const std::optional<Catalogue> catalogue = Catalogue::Parse(Built());
  // The lines below go through the optional, so the test has to stop here when parsing fails.
  ASSERT_TRUE(catalogue);
  // A loose lower bound: it catches a nearly empty catalogue, yet does not need changing with each
  // new message.
  EXPECT_GT(catalogue->Size(), 100u);
  // The formula gives the index of the plural form. For 21, n%10 is 1 and n%100 is not 11: form 0.
  // For 12, n%10 is 2 but n%100 is neither below 10 nor at least 20: form 2. For 22 it is form 1.
  EXPECT_EQ(catalogue->PluralForms(),
            "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
            "n%100>=20) ? 1 : 2);");
  // A plural entry is found by its singular alone, and its forms come in the order of the
  // formula's indexes 0, 1 and 2.
  const auto* forms = catalogue->Find("", "%s minute");
  ASSERT_TRUE(forms);
  EXPECT_EQ(*forms, (std::vector<std::string>{"%s минута", "%s минуты", "%s минут"}));
  // The message is a bare "%s", which says nothing by itself; the context "town" is what ties it
  // to this translation.
  const auto* town = catalogue->Find("town", "%s");
  ASSERT_TRUE(town);
  EXPECT_EQ(town->front(), "Город не найден: %s");
  EXPECT_EQ(catalogue->Find("", "no such message"), nullptr);

  // The language set here holds for the calls that follow, beyond this test too, so English is put
  // back below. The checks in between are EXPECTs, which go on after a failure and still reach
  // that line.
  SetLanguage(Language::Russian);
  // The numbers sit where the formula turns: 11, 12 and 14 against 1, 2 and 4, and the same again
  // past a hundred, where 101 takes the form of 1 but 111 that of 11.
  const std::pair<long, const char*> plurals[] = {
      {0, "0 минут"},     {1, "1 минута"},    {2, "2 минуты"},    {4, "4 минуты"},
      {5, "5 минут"},     {11, "11 минут"},   {12, "12 минут"},   {14, "14 минут"},
      {21, "21 минута"},  {22, "22 минуты"},  {25, "25 минут"},   {101, "101 минута"},
      {111, "111 минут"}, {112, "112 минут"}, {122, "122 минуты"}};
  for (const auto& [n, text] : plurals) {
    // TrN uses n only to pick the form; the "%s" is still in it, and Format puts the number there.
    EXPECT_EQ(Format(TrN("%s minute", "%s minutes", n), {std::to_string(n)}), text);
  }
  EXPECT_STREQ(Tr("given"), "указан");
  // The leading space belongs to the message and has to survive in the translation, as the text is
  // joined to what stands before it.
  EXPECT_STREQ(TrC("channel state", " off"), " выкл");
  // A message without a translation comes back as it was given, so a gap in the catalogue shows
  // English and not an empty text.
  EXPECT_STREQ(Tr("a message the catalogue lacks"), "a message the catalogue lacks");
  SetLanguage(Language::English);
  EXPECT_STREQ(Tr("given"), "given");
  // English has two forms and takes the singular for 1 alone: 21 is plural here, though in Russian
  // it goes with 1.
  EXPECT_STREQ(TrN("%s minute", "%s minutes", 1), "%s minute");
  EXPECT_STREQ(TrN("%s minute", "%s minutes", 21), "%s minutes");
}

TEST(Language, ADamagedCatalogueIsRefused) {
  // A copy, since the damage below is done to further copies of it and the built-in bytes must
  // stay whole.
  const std::vector<std::uint8_t> whole(Built().begin(), Built().end());
  // Cut anywhere, a string or a table runs past the end.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // An ASSERT, so that a parser that accepts short input fails once and not for thousands of
    // sizes.
    ASSERT_FALSE(Catalogue::Parse(std::span(whole.data(), size))) << size;
  }
  // The same catalogue in the other byte order reads alike.
  // msgfmt writes this machine's byte order, little-endian.
  auto word = [&whole](std::size_t at) {
    // Each byte is widened to 32 bits before its shift: a byte of 0x80 or more moved up by 24
    // would not fit a signed int.
    return std::uint32_t{whole[at]} | std::uint32_t{whole[at + 1]} << 8 |
           std::uint32_t{whole[at + 2]} << 16 | std::uint32_t{whole[at + 3]} << 24;
  };
  std::vector<std::uint8_t> swapped = whole;
  // The header's words at 8, 12 and 16 hold the number of messages and where the tables of
  // originals and translations begin. They are read from the untouched copy, so swapping cannot
  // disturb them.
  const std::uint32_t count = word(8), originals = word(12), translations = word(16);
  auto swap = [&swapped](std::size_t at) { std::reverse(&swapped[at], &swapped[at] + 4); };
  // The header is seven words of four bytes, hence 28.
  for (std::size_t at = 0; at < 28; at += 4) swap(at);
  // Each table holds two words for a message, its length and its offset, so count * 2 words are
  // turned in each. The strings are bytes and have no order to turn.
  for (std::uint32_t i = 0; i < count * 2; ++i) {
    swap(originals + 4 * i);
    swap(translations + 4 * i);
  }
  const auto read = Catalogue::Parse(swapped);
  ASSERT_TRUE(read);
  // The same size and a message that can be found show that the lengths and offsets were turned
  // back, not just the magic number accepted.
  EXPECT_EQ(read->Size(), Catalogue::Parse(whole)->Size());
  EXPECT_TRUE(read->Find("", "given"));

  // One byte is changed in each case. Words are little-endian, so bytes 11, 15 and 19 are the
  // highest of the words at 8, 12 and 16: 0x7f there makes the value at least 0x7f000000, over two
  // thousand million. Byte 6 is the low byte of the revision's upper half, the major number.
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  } damages[] = {
      {"another magic number", 0, 0x00},
      {"a major revision it does not know", 6, 0x02},
      {"more entries than the file holds", 11, 0x7f},
      {"the originals' table past the end", 15, 0x7f},
      {"the translations' table past the end", 19, 0x7f},
      {"a string's offset past the end", originals + 7, 0x7f},
      {"a string's length past the end", translations + 3, 0x7f},
  };
  for (const auto& d : damages) {
    std::vector<std::uint8_t> damaged = whole;
    damaged[d.at] = d.value;
    EXPECT_FALSE(Catalogue::Parse(damaged)) << d.what;
  }
  // A string that does not end with a NUL where its length says.
  std::vector<std::uint8_t> unended = whole;
  // The second original's length is at originals + 8 and its offset at originals + 12; their sum
  // is where its closing NUL stands. The length still fits the file, so only a check of the NUL
  // itself can refuse this.
  unended[word(originals + 12) + word(originals + 8)] = 'x';
  EXPECT_FALSE(Catalogue::Parse(unended));
}

TEST(Language, FileErrorsAreWordedFromTheirParts) {
  using Kind = FileReason::Kind;
  // At least one reason from each way of making them: the system's words, a bare code, a kind, and
  // a link with its target.
  const FileReason reasons[] = {
      FileReason::System("No such file or directory"),
      FileReason::SystemCode(1920),
      FileReason::Of(Kind::NamedPipe),
      FileReason::Of(Kind::Device),
      FileReason::Of(Kind::Socket),
      FileReason::Of(Kind::NotRegular),
      FileReason::DanglingLink("/gone/target"),
  };
  SetLanguage(Language::English);
  for (const FileAction action :
       {FileAction::Open, FileAction::Create, FileAction::Write, FileAction::Remove}) {
    for (const FileReason& reason : reasons) {
      // The path has quotation marks in it, so the two wordings must also treat those alike.
      const FileFailure failure{action, "/plans/a \"b\".l5s", reason};
      // In English, word for word what the conversion says.
      EXPECT_EQ(FileFailureText(failure), FailureText(failure));
    }
  }
  SetLanguage(Language::Russian);
  EXPECT_EQ(FileFailureText({FileAction::Create, "/p/x.l5s", FileReason::Of(Kind::Device)}),
            "Не удалось создать файл «/p/x.l5s»: это устройство, а не обычный файл");
  EXPECT_EQ(FileFailureText({FileAction::Open, "/p/x.bin", FileReason::DanglingLink("/t")}),
            "Не удалось открыть файл «/p/x.bin»: это ссылка на «/t», которого нет");
  // A bare code is worded by its number, so this sentence can be compared whole on every system.
  EXPECT_EQ(FileFailureText({FileAction::Remove, "/p/x", FileReason::SystemCode(5)}),
            "Не удалось удалить файл «/p/x»: системная ошибка 5");
  // The libraries' English details follow a Russian sentence that names the
  // kind of error.
  EXPECT_EQ(ErrorText(FlashFileError("Invalid flash file \"/x\": too short")),
            "Flash-файл повреждён, или это не flash-файл: Invalid flash file \"/x\": too short");
  SetLanguage(Language::English);
  EXPECT_EQ(ErrorText(FlashFileError("Invalid flash file \"/x\": too short")),
            "Invalid flash file \"/x\": too short");
}

// LANG is the weakest of the four, so the others are removed: one left over from whoever runs the
// tests would decide instead.
const Environment kRussian = {{"LANG", "ru_RU.UTF-8"},
                              {"LC_ALL", std::nullopt},
                              {"LC_MESSAGES", std::nullopt},
                              {"LANGUAGE", std::nullopt}};

// Adds at the end and leaves the earlier entry for the name. RunProgram makes the changes in order
// and the last one wins, so With(kRussian, "LANGUAGE", "en") sets what kRussian removes.
Environment With(Environment environment, const std::string& name, const std::string& value) {
  environment.emplace_back(name, value);
  return environment;
}

TEST_F(L5s, SpeaksRussianUnderARussianLocale) {
  const std::string missing = dir / "missing.bin";
  Result r = l5sIn(kRussian, {"convert", missing, dir / "x.l5s"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, "l5s: flash-файла «" + missing + "» нет\n");

  r = l5sIn(kRussian, {"--help"});
  EXPECT_EQ(r.exit, 0);
  // rfind from position 0 can match only at the very start, so this asks whether the help begins
  // with these words.
  EXPECT_EQ(r.out.rfind("Вызов: l5s convert FLASH PLAN", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("l5s переводит годовое расписание"), std::string::npos);
  EXPECT_NE(r.out.find("Код выхода: 0 при успехе"), std::string::npos);

  r = l5sIn(kRussian, {"show", "--year", "1800", "x.l5s"});
  // Exit code 2 is for a command line that is wrong, 1 for work that failed; the language must not
  // change either.
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err,
            "l5s: --year принимает год от 1901 до 2099\n"
            "Вызов: l5s show [--json] [--year YEAR] PLAN   проверить файл плана и вывести его "
            "дни\n"
            "Подробнее: \"l5s show --help\".\n");

  r = l5sIn(kRussian, {"frobnicate"});
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err.rfind("l5s: неизвестная команда «frobnicate»\nВызов: ", 0), 0u) << r.err;

  // A zone the database lacks, worded from its name.
  r = l5sIn(kRussian,
            {"check", "--location", "59.94,30.31", "--zone", "Mars/Olympus_Mons", missing});
  EXPECT_EQ(r.exit, 1) << "a zone not found fails as in plan settings";
  // The flash file is missing as well, yet the message is about the zone: the zone is looked up
  // first.
  EXPECT_EQ(
      r.err.rfind("l5s: --zone: часового пояса «Mars/Olympus_Mons» нет в базе часовых поясов\n", 0),
      0u)
      << r.err;

  // A file error, worded from its parts.
  r = l5sIn(kRussian, {"show", missing});
  EXPECT_EQ(r.exit, 1);
  // Only the beginning is compared, since the system's own reason follows and differs between
  // systems.
  EXPECT_EQ(r.err.rfind("l5s: Не удалось открыть файл «" + missing + "»: ", 0), 0u) << r.err;
}

// The same rules as in the table for ChooseLanguage, but through the real environment of a started
// program. The command fails with one fixed sentence, so the whole error text tells the language.
TEST_F(L5s, LanguageFollowsTheEnvironment) {
  const std::string missing = dir / "missing.bin";
  const std::string english = "l5s: flash file \"" + missing + "\" does not exist\n";
  const std::string russian = "l5s: flash-файла «" + missing + "» нет\n";
  const std::pair<Environment, std::string> cases[] = {
      {test::kEnglish, english},
      {{{"LANG", "C"}, {"LC_ALL", std::nullopt}, {"LANGUAGE", std::nullopt}}, english},
      {kRussian, russian},
      {With(kRussian, "LANGUAGE", "en"), english},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", std::nullopt}, {"LANGUAGE", "ru"}}, russian},
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "C"}, {"LANGUAGE", std::nullopt}}, russian},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "ru"}}, english},
  };
  for (const auto& [environment, expected] : cases) {
    std::string shown;
    for (const auto& [name, value] : environment) shown += name + "=" + value.value_or("(unset) ");
    const Result r = l5sIn(environment, {"convert", missing, dir / "x.l5s"});
    EXPECT_EQ(r.exit, 1) << shown;
    EXPECT_EQ(r.err, expected) << shown;
  }
}

#ifdef _WIN32
// With no variable set, the user's interface language, as Windows says it.
TEST_F(L5s, SpeaksTheWindowsUsersLanguageWhenNoVariableSays) {
  const std::string missing = dir / "missing.bin";
  const Result r = l5sIn({{"LC_ALL", std::nullopt},
                          {"LC_MESSAGES", std::nullopt},
                          {"LANG", std::nullopt},
                          {"LANGUAGE", std::nullopt}},
                         {"convert", missing, dir / "x.l5s"});
  EXPECT_EQ(r.exit, 1);
  // What to expect is taken from the machine that runs the test; PRIMARYLANGID drops the country,
  // so any kind of Russian counts.
  const bool russian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
  EXPECT_EQ(r.err, russian ? "l5s: flash-файла «" + missing + "» нет\n"
                           : "l5s: flash file \"" + missing + "\" does not exist\n");
}
#endif

// Russian words are wider in bytes than in letters: the tables still stand
// in columns.
TEST_F(L5s, RussianTablesKeepTheirColumns) {
  ASSERT_EQ(l5s({"convert", SAMPLE_FLASH_FILE, dir / "sample.l5s"}).exit, 0);
  Result r = l5sIn(kRussian, {"check", "--location", "59.94,30.31", "--utc-offset", "+03:00",
                              "--year", "2028", dir / "sample.l5s"});
  // The exit code is not checked here, only that there is a report to take apart.
  ASSERT_NE(r.out, "") << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> table;
  bool inTable = false;
  while (std::getline(lines, line)) {
    // The table runs from its heading to the line before "Худшее", which is left out as it is no
    // month's row.
    if (line.rfind("  Месяц", 0) == 0) inTable = true;
    if (inTable && line.rfind("  Худшее", 0) == 0) break;
    if (inTable) table.push_back(line);
  }
  // The heading and twelve months.
  ASSERT_EQ(table.size(), 13u) << r.out;
  EXPECT_EQ(table[1].rfind("  Январь", 0), 0u);
  // Columns counts places on the screen, where size() would count bytes: "Январь" is 6 columns but
  // 12 bytes in UTF-8.
  for (const std::string& row : table) EXPECT_EQ(Columns(row), Columns(table[0])) << row;
  EXPECT_NE(r.out.find("допуск 5 минут\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Канал 1"), std::string::npos) << r.out;

  // The day table: each row's cells begin where the heading's do.
  r = l5sIn(kRussian, {"show-flash", "--year", "2028", SAMPLE_FLASH_FILE});
  ASSERT_EQ(r.exit, 0) << r.err;
  std::istringstream days(r.out);
  std::string heading, first;
  std::getline(days, heading);
  std::getline(days, first);
  // Four columns of "День", two spaces, four of "Дата" and eight spaces put "Канал 1" at column
  // 18, though it is byte 26 of the line.
  EXPECT_EQ(heading.rfind("День  Дата        Канал 1", 0), 0u) << heading;
  // "День" is one column wider than the three a day's number takes.
  EXPECT_EQ(Columns(heading.substr(0, heading.find("Канал 1"))), 18u);
  // The row's start is plain ASCII, so here bytes are columns: 4 for the number, 2 spaces, 10 for
  // the date and 2 spaces make the same 18.
  EXPECT_EQ(first.substr(0, 18), "   0  2028-01-01  ") << first;
  EXPECT_NE(first[18], ' ') << first;
}

}  // namespace
}  // namespace l5
